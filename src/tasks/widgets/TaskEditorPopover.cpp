/*
 * Shows the edit form of one task in a popover and brings it back when a save fails. open() takes
 * any values kept for the task, builds the form and connects its close, delete and failure paths.
 * A failed save reaches reopenAfterFailure(), which stores the typed values by task id and calls
 * open() again from the event loop. Without a visible row or chip, the values wait for the next
 * open() on that task.
 */
#include "tasks/widgets/TaskEditorPopover.h"

#include "model/AppModel.h"
#include "tasks/TasksModel.h"
#include "tasks/widgets/TaskEditorForm.h"
#include "tasks/widgets/TaskMenu.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

namespace {

// Typed values of failed saves, by task id, until an editor for the task takes them.
QHash<QString, TaskEditDraft>& kept()
{
    static QHash<QString, TaskEditDraft> drafts;
    return drafts;
}

QList<TaskList> listsOf(const AppModel& model)
{
    // An expired writer, or one that is not a TasksModel, gives an empty list instead of an error.
    const auto tasks = std::dynamic_pointer_cast<TasksModel>(model.taskWriter().lock());
    return tasks ? tasks->lists() : QList<TaskList>();
}

} // namespace

TaskEditorPopover::TaskEditorPopover(QWidget* form, QWidget* parent)
    : ArrowPopover(form, parent, QStringLiteral("taskEditorPopover"), QMargins())
{
    setAttribute(Qt::WA_DeleteOnClose);
}

std::optional<TaskEditDraft> TaskEditorPopover::keptFor(const QString& taskID)
{
    const auto it = kept().constFind(taskID);
    return it == kept().constEnd() ? std::nullopt : std::optional(*it);
}

TaskEditorPopover* TaskEditorPopover::open(AppModel& model, const TaskItem& task, QWidget* anchor)
{
    if (!anchor)
        return nullptr;
    const std::optional<TaskEditDraft> start = keptFor(task.id);
    // Taken once: the next opening starts from the task itself unless another save fails. The
    // anchor check comes first, so an opening that cannot happen leaves the values in place.
    kept().remove(task.id);
    const QList<TaskList> lists = listsOf(model);
    auto* form = new TaskEditorForm(model, task, lists, start);
    // Owned by the window, so a row or chip rebuilt meanwhile does not take the editor with it.
    auto* popover = new TaskEditorPopover(form, anchor->window());
    QPointer<QWidget> window(anchor->window());
    AppModel* host = &model;
    connect(form, &TaskEditorForm::closeRequested, popover, &QWidget::close);
    connect(form, &TaskEditorForm::deleteRequested, popover, [popover, host, task, lists, window] {
        popover->close();
        TaskMenu::confirmDelete(task, *host, lists, window);
    });
    // Captures neither the popover nor the form, since the failure may arrive after both are
    // deleted.
    form->setFailureHandler(
        [host, window](const TaskItem& t, const TaskEditDraft& typed) { reopenAfterFailure(*host, t, typed, window); });
    popover->showUnder(anchor);
    return popover;
}

void TaskEditorPopover::reopenAfterFailure(AppModel& model,
                                           const TaskItem& task,
                                           const TaskEditDraft& typed,
                                           QWidget* window)
{
    // One entry per id: a second failure for the same task replaces the first.
    kept().insert(task.id, typed);
    QPointer<QWidget> guard(window);
    // After the task side has put its lists back and the views have redrawn.
    QTimer::singleShot(0, &model, [&model, task, guard] {
        if (!guard)
            return;
        for (const QString& name : {QStringLiteral("taskRow-"), QStringLiteral("taskChip-")}) {
            auto* anchor = guard->findChild<QWidget*>(name + task.id);
            // A hidden row is passed over, so the form can still open under a visible chip.
            if (anchor && anchor->isVisible()) {
                open(model, task, anchor);
                return;
            }
        }
    });
}
