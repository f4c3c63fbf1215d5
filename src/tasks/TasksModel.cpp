/*
 * Holds the task lists, the connection state and the result line, and signals each when it
 * changes. Loads and writes go to the backend and come back as callbacks, which check a QPointer
 * first, so an answer may arrive after the model is gone. Completing, editing and removing change
 * the lists at once and put a snapshot back on failure, while the other writes show up with a
 * fresh load. A generation counter ties these together: a load is applied only if no newer load or
 * undoable write has started since.
 */
#include "tasks/TasksModel.h"

#include "core/L.h"

#include <QPointer>

// The router has to be owned by a shared pointer, or its weak reference to itself stays empty and
// no owners are registered.
TasksModel::TasksModel(std::shared_ptr<TasksBackend> backend, QObject* parent)
    : QObject(parent), m_backend(std::make_shared<TaskRouter>(std::move(backend)))
{
}

void TasksModel::setFlash(std::optional<Line> line)
{
    // Compared before the move, since the old line is lost afterwards.
    const bool changed = line != m_flash;
    m_flash = std::move(line);
    if (scheduleFlash) {
        QPointer<TasksModel> self(this);
        const std::optional<QUuid> id = m_flash ? std::optional(m_flash->id) : std::nullopt;
        scheduleFlash(m_flash, [self, id] {
            // Clears only the line this callback was scheduled for; a line with another id that
            // has replaced it stays.
            if (self && self->m_flash && id && self->m_flash->id == *id)
                self->setFlash(std::nullopt);
        });
    }
    if (changed)
        Q_EMIT flashChanged();
}

void TasksModel::setAddingTask(bool adding)
{
    if (adding == m_addingTask)
        return;
    m_addingTask = adding;
    Q_EMIT addingTaskChanged();
}

void TasksModel::setLists(QList<TaskList> lists)
{
    if (lists == m_lists)
        return;
    m_lists = std::move(lists);
    Q_EMIT listsChanged();
}

void TasksModel::setConnection(TasksConnection connection)
{
    if (connection == m_connection)
        return;
    m_connection = std::move(connection);
    Q_EMIT connectionChanged();
}

void TasksModel::refresh(std::function<void()> done)
{
    const quint64 mine = ++m_generation;
    QPointer<TasksModel> self(this);
    m_backend->lists([self, mine, done = std::move(done)](TaskResult<QList<TaskList>> r) {
        // A load started as number 5 is dropped once a write has raised the counter to 6, because
        // its lists may lack that write.
        if (self && self->m_generation == mine) {
            if (r.ok()) {
                // Lists go first, so that whoever reacts to the connection finds the new ones.
                self->setLists(r.value());
                self->setConnection(TasksConnection::connected());
                if (self->onConnected)
                    self->onConnected();
            } else {
                self->setConnection(TasksConnection::failed(r.error().text));
            }
        }
        // Runs after a failed or outdated load too, so a write waiting for the load still gets its
        // reply.
        if (done)
            done();
    });
}

void TasksModel::add(const QString& title,
                     const QString& notes,
                     std::optional<Instant> due,
                     bool dueHasTime,
                     const QString& listID,
                     std::function<void(bool)> done)
{
    QPointer<TasksModel> self(this);
    m_backend->insert(title, notes, due, dueHasTime, listID, [self, listID, done](TaskResult<TaskItem> r) {
        if (!self) {
            if (done)
                done(r.ok());
            return;
        }
        if (!r.ok()) {
            self->setFlash(Line{Line::Kind::Error, L(QStringLiteral("追加できませんでした: %@"), r.error().text)});
            if (done)
                done(false);
            return;
        }
        const TaskItem added = r.value();
        // Replaces an earlier addition, so only the latest one can be undone.
        self->m_pendingUndo = added;
        self->setFlash(Line{Line::Kind::Done,
                            L(QStringLiteral("「%@」に追加しました: %@"), self->listName(listID), added.title),
                            added.id});
        // The true stands for the insert and is given even when this load fails.
        self->refresh([done] {
            if (done)
                done(true);
        });
    });
}

void TasksModel::undo(std::function<void()> done)
{
    if (!m_pendingUndo) {
        if (done)
            done();
        return;
    }
    // Taken out before the removal is sent, so a second undo meanwhile finds nothing to remove. A
    // failed removal does not put it back.
    const TaskItem added = *std::exchange(m_pendingUndo, std::nullopt);
    QPointer<TasksModel> self(this);
    m_backend->remove(added, [self, done](TaskResult<TaskDone> r) {
        if (!self) {
            if (done)
                done();
            return;
        }
        if (!r.ok()) {
            self->setFlash(Line{Line::Kind::Error, L(QStringLiteral("元に戻せませんでした: %@"), r.error().text)});
            if (done)
                done();
            return;
        }
        self->setFlash(Line{Line::Kind::Done, L(QStringLiteral("追加を取り消しました"))});
        self->refresh(done);
    });
}

void TasksModel::beginWrite()
{
    // Outdates the loads still under way, which could otherwise overwrite the local change with
    // older lists.
    ++m_generation;
    m_pendingUndo.reset();
}

void TasksModel::restore(QList<TaskList> before)
{
    setLists(std::move(before));
    // The snapshot knows nothing of changes made after it was taken, so a load follows to fetch
    // the store's state.
    refresh();
}

void TasksModel::setCompleted(const TaskItem& task, bool done, TaskReply<TaskDone> reply)
{
    beginWrite();
    QList<TaskList> before = m_lists;
    // The lists hold open tasks, so a completed one leaves them at once; a reopened one comes back
    // with the load below.
    if (done)
        removeLocal(task.id);
    QPointer<TasksModel> self(this);
    m_backend->setCompleted(task, done, [self, done, before, reply](TaskResult<TaskDone> r) {
        if (!self) {
            reply(r);
            return;
        }
        if (!r.ok()) {
            self->restore(before);
            reply(r);
            return;
        }
        self->setFlash(std::nullopt);
        if (done)
            reply(r);
        else
            self->refresh([reply, r] { reply(r); });
    });
}

void TasksModel::update(const TaskItem& current, const TaskItem& wanted, TaskReply<TaskItem> reply)
{
    beginWrite();
    QList<TaskList> before = m_lists;
    replaceLocal(current.id, wanted);
    QPointer<TasksModel> self(this);
    // The current version goes along because the router picks the backend by its list. A different
    // list in `wanted` is not sent; that takes move().
    m_backend->update(current,
                      wanted.title,
                      wanted.notes,
                      wanted.due,
                      wanted.dueHasTime,
                      [self, id = current.id, before, reply](TaskResult<TaskItem> r) {
                          if (self && r.ok())
                              self->replaceLocal(id, r.value());
                          else if (self)
                              self->restore(before);
                          reply(r);
                      });
}

void TasksModel::move(const TaskItem& task, const QString& listID, TaskReply<TaskItem> reply)
{
    beginWrite();
    QPointer<TasksModel> self(this);
    m_backend->move(task, listID, [self, reply](TaskResult<TaskItem> r) {
        if (!self || !r.ok()) {
            reply(r);
            return;
        }
        // Replies only when the load has ended, so that after a successful one the receiver finds
        // the task in its new list.
        self->refresh([reply, r] { reply(r); });
    });
}

void TasksModel::remove(const TaskItem& task, TaskReply<TaskDone> reply)
{
    beginWrite();
    QList<TaskList> before = m_lists;
    removeLocal(task.id);
    QPointer<TasksModel> self(this);
    m_backend->remove(task, [self, before, reply](TaskResult<TaskDone> r) {
        if (self && !r.ok())
            self->restore(before);
        reply(r);
    });
}

void TasksModel::recreate(const TaskItem& task, TaskReply<TaskItem> reply)
{
    beginWrite();
    QPointer<TasksModel> self(this);
    // Id, parent and position are not handed over, so the answer, not `task`, identifies the new
    // copy.
    m_backend->insert(
        task.title, task.notes, task.due, task.dueHasTime, task.listID, [self, reply](TaskResult<TaskItem> r) {
            if (!self || !r.ok()) {
                reply(r);
                return;
            }
            self->refresh([reply, r] { reply(r); });
        });
}

QString TasksModel::listName(const QString& listID) const
{
    for (const TaskList& list : m_lists) {
        if (list.id == listID)
            return list.title;
    }
    return {};
}

void TasksModel::replaceLocal(const QString& id, const TaskItem& item)
{
    // Works on a copy because setLists() compares it with m_lists and signals only a difference.
    QList<TaskList> lists = m_lists;
    for (TaskList& list : lists) {
        for (TaskItem& t : list.tasks) {
            if (t.id == id)
                t = item;
        }
    }
    setLists(std::move(lists));
}

void TasksModel::removeLocal(const QString& id)
{
    QList<TaskList> lists = m_lists;
    // Children of the removed task stay in the list; TaskColumnRules::ordered() then puts them
    // after the parent groups.
    for (TaskList& list : lists)
        list.tasks.removeIf([&](const TaskItem& t) { return t.id == id; });
    setLists(std::move(lists));
}
