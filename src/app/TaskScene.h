#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

class AppModel;
class QWidget;

/// The task steps of automation mode: PLENNA_TASKS holds steps separated by ",", run one after another
/// (150 ms apart, so each store answer has arrived) on the loaded tasks, named by id:
/// "complete:<ids>", "due:<ids>=<year-month-day>", "nodue:<ids>", "move:<ids>=<list id>", "delete:<ids>",
/// "add:<list id>=<title>", "undo" (the newest entry) and "redo". Several ids joined by "+" make the batch
/// form. Unknown steps and ids that name no loaded task are skipped.
namespace TaskScene {

void run(AppModel& model, const QString& steps);
/// PLENNA_DEFAULT "<calendar title>": the global default calendar becomes the first calendar of that title (none
/// when no calendar has it) and the default task list "マイタスク".
void setDefaults(AppModel& model, const QMap<QString, QString>& env);
/// PLENNA_SHEET "task": the new-task sheet opens.
void openSheet(AppModel& model, const QString& sheet);

/// PLENNA_TASK_MENU "<task title>", at the capture: the context menu of the first shown row or chip of a task
/// with that title opens (the group menu when the task is one of several selected).
void beforeCapture(AppModel& model, QWidget& window, const QMap<QString, QString>& env);
/// The capture with the open task menu drawn over it where it opened.
QImage withMenus(const QImage& image, const QWidget* view);
/// "taskMenu: " with the menu's entries ("[…]" disabled, "-" a divider, " >" a submenu), then one
/// "taskMenu <submenu>: " line per submenu; nothing while no task menu is open.
QStringList dumpLines();

} // namespace TaskScene
