#pragma once

#include "tasks/TaskItem.h"
#include "tasks/TaskResult.h"

#include <QString>

#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

class TaskWriter;
class TaskChange;

/// What reversing a change did: the change that undoes the reversal, and the label naming it.
struct TaskReversal;

/// One change made to tasks, as the undo history keeps it. Reversing it writes the opposite through a task
/// writer and gives the change that reverses that again, so one mechanism serves undo and redo.
class TaskChange {
public:
    /// The task was completed (done) or opened again.
    struct Completed {
        TaskItem task;
        bool done = true;
        bool operator==(const Completed&) const = default;
    };
    /// The task went from one version to the other (title, notes, due, time flag).
    struct Edited {
        TaskItem from;
        TaskItem to;
        bool operator==(const Edited&) const = default;
    };
    /// The task (as it is after the move) was moved out of the list `fromListID`.
    struct Moved {
        TaskItem task;
        QString fromListID;
        bool operator==(const Moved&) const = default;
    };
    struct Deleted {
        TaskItem task;
        bool operator==(const Deleted&) const = default;
    };
    /// The task was created again; it is the new copy with its new id.
    struct Recreated {
        TaskItem task;
        bool operator==(const Recreated&) const = default;
    };
    /// Several changes of one command, in the order they were made.
    struct Batch {
        std::vector<TaskChange> changes;
        bool operator==(const Batch&) const;
    };
    using Value = std::variant<Completed, Edited, Moved, Deleted, Recreated, Batch>;

    template <typename T>
    requires(!std::is_same_v<std::decay_t<T>, TaskChange> && std::is_constructible_v<Value, T>) TaskChange(T&& value)
        : m_value(std::forward<T>(value))
    {
    }

    const Value& value() const { return m_value; }

    /// Writes the inverse of this change through the writer and answers the change that undoes it with the
    /// label for the result line. Elements of a batch are reversed from the last to the first, one after the
    /// other, and a failure stops the batch at once. A failure before anything was reversed is answered as the
    /// error; a batch that stops part-way answers what it did reverse, with the failure and the part it did not
    /// reach, so the undo history can keep both.
    void reverse(const std::shared_ptr<TaskWriter>& writer, TaskReply<TaskReversal> reply) const;

    bool operator==(const TaskChange&) const = default;

private:
    Value m_value;
};

struct TaskReversal {
    TaskChange inverse;
    QString label;
    /// Set when a batch stopped part-way: the failure that stopped it.
    std::optional<TaskError> failure = {};
    /// With `failure`: the changes not reversed, in the order they were made.
    std::optional<TaskChange> remainder = {};
};
