#pragma once

#include <QString>
#include <functional>

class AppModel;
class PrefsStore;
class TasksModel;

/// The menu commands that are more than one call on the model, apart from any widget.
namespace MenuCommands {

inline const QString kSidebarHidden = QStringLiteral("sidebarHidden");
inline const QString kTasksCollapsed = QStringLiteral("tasksCollapsed");

/// Selects every shown event, keeping the primary one when it is shown, and says how many; nothing when no
/// event is shown.
void selectAllEvents(AppModel& model);
/// Adds the selected event as a task due on its start day, to the task target, and reports the result line.
void duplicateAsTask(AppModel& model, TasksModel* tasks);
/// Opens the task column and, on the next turn, its new-task sheet; without a connected task store, says why
/// and changes nothing. `relayout` lays the window out again after the column's preference changed.
void newTask(AppModel& model, TasksModel* tasks, PrefsStore& prefs, const std::function<void()>& relayout);
/// Flips a boolean layout preference (missing counts as false).
void flip(PrefsStore& prefs, const QString& key);

} // namespace MenuCommands
