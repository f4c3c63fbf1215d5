#pragma once

#include <QString>

class AppModel;

/// The task steps of automation mode: PLENNA_TASKS holds steps separated by ",", run one after another
/// (150 ms apart, so each store answer has arrived) on the loaded tasks, named by id:
/// "complete:<ids>", "due:<ids>=<year-month-day>", "nodue:<ids>", "move:<ids>=<list id>", "delete:<ids>",
/// "add:<list id>=<title>", "undo" (the newest entry) and "redo". Several ids joined by "+" make the batch
/// form. Unknown steps and ids that name no loaded task are skipped.
namespace TaskScene {

void run(AppModel& model, const QString& steps);
/// PLENNA_SHEET "task": the new-task sheet opens.
void openSheet(AppModel& model, const QString& sheet);

} // namespace TaskScene
