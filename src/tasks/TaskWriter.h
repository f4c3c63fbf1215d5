#pragma once

#include "tasks/TaskItem.h"
#include "tasks/TaskResult.h"

#include <QString>

/// The undoable task writes: what task actions and the undo history change tasks through. The task model is
/// the one writer; it updates its lists at once where it can and puts them back when the store refuses.
/// Used on the main thread.
class TaskWriter {
public:
    virtual ~TaskWriter() = default;

    virtual void setCompleted(const TaskItem& task, bool done, TaskReply<TaskDone> reply) = 0;
    /// Writes the wanted version over the current task; answers the task as stored.
    virtual void update(const TaskItem& current, const TaskItem& wanted, TaskReply<TaskItem> reply) = 0;
    /// Answers the task as stored in its new list.
    virtual void move(const TaskItem& task, const QString& listID, TaskReply<TaskItem> reply) = 0;
    virtual void remove(const TaskItem& task, TaskReply<TaskDone> reply) = 0;
    /// Creates a deleted task again from its title, notes, due, time flag and list; answers the new task.
    virtual void recreate(const TaskItem& task, TaskReply<TaskItem> reply) = 0;
    /// The title of the loaded list with that id; empty when none is loaded.
    virtual QString listName(const QString& listID) const = 0;
};
