#pragma once

#include "tasks/TaskList.h"
#include "tasks/TaskResult.h"

#include <QList>
#include <optional>

/// A task store. Every operation is asynchronous: it returns at once and answers on the main thread, with the
/// result or the error whose text the task model shows. Tasks are found in the store by their id.
class TasksBackend {
public:
    virtual ~TasksBackend() = default;

    /// Every task list with its open tasks: lists in display order, tasks in position order.
    virtual void lists(TaskReply<QList<TaskList>> reply) = 0;
    /// Marks the stored task completed, or open again when `done` is false.
    virtual void setCompleted(const TaskItem& task, bool done, TaskReply<TaskDone> reply) = 0;
    /// Creates an open task in the list and answers it as stored (new id and position).
    virtual void insert(const QString& title,
                        const std::optional<QString>& notes,
                        std::optional<Instant> due,
                        bool dueHasTime,
                        const QString& listID,
                        TaskReply<TaskItem> reply) = 0;
    virtual void remove(const TaskItem& task, TaskReply<TaskDone> reply) = 0;
    /// Replaces title, notes, due and time flag of the stored task and answers it as stored.
    virtual void update(const TaskItem& task,
                        const QString& title,
                        const std::optional<QString>& notes,
                        std::optional<Instant> due,
                        bool dueHasTime,
                        TaskReply<TaskItem> reply) = 0;
    /// Puts the stored task into another list and answers it as stored.
    virtual void move(const TaskItem& task, const QString& listID, TaskReply<TaskItem> reply) = 0;
};
