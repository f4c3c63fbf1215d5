#pragma once

#include "tasks/TasksBackend.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>
#include <utility>

/// The backend that the task model holds: it wraps the store's backend, remembers which backend returned
/// each list in the last successful load, and sends every operation to the owner of the list concerned. A
/// list that no load has returned yet goes to the wrapped backend.
/// Made with std::make_shared: an answer that arrives after the router is gone registers nothing.
class TaskRouter : public TasksBackend, public std::enable_shared_from_this<TaskRouter> {
public:
    explicit TaskRouter(std::shared_ptr<TasksBackend> single);

    /// Replaces both owner tables by the given backends and the lists each returned; a list id that occurs
    /// twice keeps the last owner.
    void registerOwners(const QList<std::pair<std::shared_ptr<TasksBackend>, QList<TaskList>>>& owners);

    void lists(TaskReply<QList<TaskList>> reply) override;
    void setCompleted(const TaskItem& task, bool done, TaskReply<TaskDone> reply) override;
    void insert(const QString& title,
                const std::optional<QString>& notes,
                std::optional<Instant> due,
                bool dueHasTime,
                const QString& listID,
                TaskReply<TaskItem> reply) override;
    void remove(const TaskItem& task, TaskReply<TaskDone> reply) override;
    void update(const TaskItem& task,
                const QString& title,
                const std::optional<QString>& notes,
                std::optional<Instant> due,
                bool dueHasTime,
                TaskReply<TaskItem> reply) override;
    void move(const TaskItem& task, const QString& listID, TaskReply<TaskItem> reply) override;

private:
    /// The owner of a list, looked up under the lock, which is never held while a backend works.
    std::shared_ptr<TasksBackend> owner(const QString& listID);

    std::mutex m_lock;
    QHash<TasksBackend*, std::shared_ptr<TasksBackend>> m_owners;
    QHash<QString, TasksBackend*> m_ownerOfList;
    std::shared_ptr<TasksBackend> m_single;
};
