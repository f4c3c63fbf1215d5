/*
 * Forwards each task operation to the backend that owns the list concerned. A successful load
 * fills two tables, one from list id to backend and one from backend to its shared pointer, and
 * owner() reads them before each write. The wrapped backend stands in for ids not found there. One
 * mutex guards both tables; the wrapped backend is set in the constructor and not changed
 * afterwards.
 */
#include "tasks/TaskRouter.h"

TaskRouter::TaskRouter(std::shared_ptr<TasksBackend> single) : m_single(std::move(single)) {}

void TaskRouter::registerOwners(const QList<std::pair<std::shared_ptr<TasksBackend>, QList<TaskList>>>& owners)
{
    // Clearing and filling under one lock keeps a lookup from seeing half-filled tables.
    const std::lock_guard guard(m_lock);
    m_owners.clear();
    m_ownerOfList.clear();
    for (const auto& [backend, lists] : owners) {
        m_owners.insert(backend.get(), backend);
        for (const TaskList& list : lists)
            m_ownerOfList.insert(list.id, backend.get());
    }
}

std::shared_ptr<TasksBackend> TaskRouter::owner(const QString& listID)
{
    const std::lock_guard guard(m_lock);
    const auto list = m_ownerOfList.constFind(listID);
    if (list == m_ownerOfList.cend())
        return m_single;
    const auto backend = m_owners.constFind(*list);
    // Hands out a shared pointer, so the backend stays alive for the call even if the tables are
    // replaced meanwhile.
    return backend == m_owners.cend() ? m_single : *backend;
}

void TaskRouter::lists(TaskReply<QList<TaskList>> reply)
{
    std::weak_ptr<TaskRouter> self = weak_from_this();
    m_single->lists([self, single = m_single, reply = std::move(reply)](TaskResult<QList<TaskList>> result) {
        // Registers before replying, so that writes started from the reply find the new owners. A
        // failed load leaves the tables as they were.
        if (const auto router = self.lock(); router && result.ok())
            router->registerOwners({{single, result.value()}});
        reply(std::move(result));
    });
}

void TaskRouter::setCompleted(const TaskItem& task, bool done, TaskReply<TaskDone> reply)
{
    owner(task.listID)->setCompleted(task, done, std::move(reply));
}

void TaskRouter::insert(const QString& title,
                        const std::optional<QString>& notes,
                        std::optional<Instant> due,
                        bool dueHasTime,
                        const QString& listID,
                        TaskReply<TaskItem> reply)
{
    owner(listID)->insert(title, notes, due, dueHasTime, listID, std::move(reply));
}

void TaskRouter::remove(const TaskItem& task, TaskReply<TaskDone> reply)
{
    owner(task.listID)->remove(task, std::move(reply));
}

void TaskRouter::update(const TaskItem& task,
                        const QString& title,
                        const std::optional<QString>& notes,
                        std::optional<Instant> due,
                        bool dueHasTime,
                        TaskReply<TaskItem> reply)
{
    owner(task.listID)->update(task, title, notes, due, dueHasTime, std::move(reply));
}

void TaskRouter::move(const TaskItem& task, const QString& listID, TaskReply<TaskItem> reply)
{
    // Every list has one owner in this program: the backend that holds the task moves it.
    owner(task.listID)->move(task, listID, std::move(reply));
}
