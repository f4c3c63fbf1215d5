#pragma once

#include <QMap>
#include <QString>

class AppModel;
class QWidget;

/// The editor's automation steps: PLENNA_SHEET "event:<title>" opens the editor on the first loaded occurrence
/// with that title (none when there is none), "new" on a new timed event at 14:00 of the demo clock's day.
namespace EditorScene {

void run(AppModel& model, const QMap<QString, QString>& env);
/// The dump's "editor: " line: what the sheet on the window shows, "-" without one.
QString dumpLine(QWidget& window);

} // namespace EditorScene
