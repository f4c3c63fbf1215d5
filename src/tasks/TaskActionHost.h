#pragma once

#include "core/AppCalendar.h"
#include "tasks/TaskChange.h"
#include "tasks/TaskResult.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TaskWriter;

/// What a task change gives when it has run: the change to record, and, when a batch stopped at a refused
/// task after changing others, the error line that says so (the part done is still recorded).
struct TaskRun {
    TaskChange change;
    std::optional<QString> failureLine;
};

/// A task change as the undo history runs it: started on the main thread, answering once.
using TaskChangeOp = std::function<void(TaskReply<TaskRun>)>;

/// What task actions need of the app model: the task writer, the day texts, the task selection and the runner
/// that records a finished change in the undo history.
class TaskActionHost {
public:
    virtual ~TaskActionHost() = default;

    /// The connected task writer; null when the task model is absent.
    virtual std::shared_ptr<TaskWriter> connectedTaskWriter() const = 0;
    virtual AppCalendar taskCalendar() const = 0;
    /// A day as result lines name it ("MM/dd（E）").
    virtual QString taskDayLabel(Instant day) const = 0;
    virtual void clearTaskSelection() = 0;
    /// Runs the change; on success records it with one undo entry and shows `text` as a done line with the
    /// entry's key (or the run's failure line as an error line with it); on failure shows
    /// "タスクを変更できませんでした: %@" and records nothing.
    virtual void runTaskChange(const QString& text, TaskChangeOp op) = 0;
};
