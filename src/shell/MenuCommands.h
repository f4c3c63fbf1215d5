#pragma once

#include <QString>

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
/// Flips a boolean layout preference (missing counts as false).
void flip(PrefsStore& prefs, const QString& key);

} // namespace MenuCommands
