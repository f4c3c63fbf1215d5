#pragma once

#include "tasks/TaskList.h"
#include "tasks/TaskRouter.h"
#include "tasks/TaskWriter.h"
#include "tasks/TasksConnection.h"

#include <QList>
#include <QObject>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

/// The task side's one model: the connection state, the loaded task lists, its own result line and the
/// request for the new-task sheet. It loads the lists, adds tasks with a one-step undo, and carries out the
/// undoable writes (it is the task writer). Lives on the main thread; held by a shared pointer, since the app
/// model refers to it weakly.
///
/// Every load and every write counts a generation; a load applies its answer only when no later load or write
/// has started since, so an overtaken load never overwrites newer state. Completing, deleting and editing
/// change the lists at once; when the store refuses, the lists go back to how they were and are then loaded
/// again, so what changed meanwhile elsewhere is not lost.
class TasksModel : public QObject, public TaskWriter {
    Q_OBJECT
public:
    /// The task side's result line.
    struct Line {
        enum class Kind { Done, Error };
        Kind kind = Kind::Done;
        QString text;
        /// The id of the added task, when the line offers to undo the add.
        std::optional<QString> undoKey = {};
        QUuid id = QUuid::createUuid();
        bool operator==(const Line&) const = default;
    };
    /// Schedules the clearing of a new line: `clear` empties it when it is still that line.
    using FlashScheduler = std::function<void(const std::optional<Line>&, std::function<void()> clear)>;

    explicit TasksModel(std::shared_ptr<TasksBackend> backend, QObject* parent = nullptr);

    const TasksConnection& connection() const { return m_connection; }
    const QList<TaskList>& lists() const { return m_lists; }
    const std::optional<Line>& flash() const { return m_flash; }
    void setFlash(std::optional<Line> line);
    bool addingTask() const { return m_addingTask; }
    void setAddingTask(bool adding);
    /// The task that undo() would delete again.
    std::optional<TaskItem> pendingUndo() const { return m_pendingUndo; }
    quint64 generation() const { return m_generation; }

    /// Runs after every applied successful load.
    std::function<void()> onConnected;
    /// Installed by the app: the result-line timer. Without it a line stays until replaced.
    FlashScheduler scheduleFlash;

    /// Loads the lists; `done` runs when the answer has arrived (applied or not).
    void refresh(std::function<void()> done = {});
    /// Adds a task and reports it in the task side's line with an undo key; answers whether it was added.
    void add(const QString& title,
             const QString& notes,
             std::optional<Instant> due,
             bool dueHasTime,
             const QString& listID,
             std::function<void(bool)> done = {});
    /// Deletes the task that the last add created, once.
    void undo(std::function<void()> done = {});

    void setCompleted(const TaskItem& task, bool done, TaskReply<TaskDone> reply) override;
    void update(const TaskItem& current, const TaskItem& wanted, TaskReply<TaskItem> reply) override;
    void move(const TaskItem& task, const QString& listID, TaskReply<TaskItem> reply) override;
    void remove(const TaskItem& task, TaskReply<TaskDone> reply) override;
    void recreate(const TaskItem& task, TaskReply<TaskItem> reply) override;
    QString listName(const QString& listID) const override;

Q_SIGNALS:
    void connectionChanged();
    void listsChanged();
    void flashChanged();
    void addingTaskChanged();

private:
    /// Starts a write: a new generation, no pending add undo.
    void beginWrite();
    void setLists(QList<TaskList> lists);
    void setConnection(TasksConnection connection);
    /// Every task with that id, in every list, becomes `item`, in place.
    void replaceLocal(const QString& id, const TaskItem& item);
    void removeLocal(const QString& id);
    /// Puts back the lists as a failed write found them, then loads again.
    void restore(QList<TaskList> before);

    TasksConnection m_connection = TasksConnection::working();
    QList<TaskList> m_lists;
    std::optional<Line> m_flash;
    bool m_addingTask = false;
    std::optional<TaskItem> m_pendingUndo;
    quint64 m_generation = 0;
    std::shared_ptr<TaskRouter> m_backend;
};
