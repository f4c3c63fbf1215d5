#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class AppModel;
class MainWindow;

/// The mini window's steps of automation mode: PLENNA_SHEET=mini opens it (far off screen, without the focus),
/// and PLENNA_MINI=submit then presses Return in its input (what PLENNA_INPUT typed), so the capture shows the
/// result line. The capture of PLENNA_SHEET=mini is the mini window's content; PLENNA_SHEET=dayicon captures the
/// app's day icon beside the tray's page.
namespace MiniScene {

void run(const QMap<QString, QString>& env, MainWindow& window);
/// "mini: shown=… status=… rows=… input=… tray=… hotKey=…" and "dayIcon: month=… day=…".
QStringList dumpLines(MainWindow& window);

} // namespace MiniScene
