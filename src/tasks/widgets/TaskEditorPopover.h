#pragma once

#include "kit/widgets/ArrowPopover.h"
#include "tasks/TaskEditDraft.h"
#include "tasks/TaskItem.h"

#include <optional>

class AppModel;

/// The popover that hangs under a task's row or chip around the task's edit form. "削除…" in the form closes
/// it and asks the delete confirmation; a save that fails brings it back with what was typed.
class TaskEditorPopover : public ArrowPopover {
    Q_OBJECT
public:
    /// Opens the editor for `task` under `anchor`; the values typed into an earlier editor whose save failed
    /// come back once.
    static TaskEditorPopover* open(AppModel& model, const TaskItem& task, QWidget* anchor);
    /// After a failed save: keeps `typed` for the task and opens the editor again under the task's row or chip
    /// in `window` when one is shown.
    static void reopenAfterFailure(AppModel& model, const TaskItem& task, const TaskEditDraft& typed, QWidget* window);
    /// Values kept from a failed save of the task, if any.
    static std::optional<TaskEditDraft> keptFor(const QString& taskID);

private:
    TaskEditorPopover(QWidget* form, QWidget* parent);
};
