#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class AppModel;
class MainWindow;

/// The scene's menu steps, carried out through the main menu exactly as a user's choice would be:
/// PLENNA_MENU runs the named items in order ("toggleSidebar,toggleTasksPanel"), printing "menu: <name>
/// refused" for one whose rule refuses it now and "menu: <name> unknown" for a name no item has;
/// PLENNA_SHEET=shortcuts opens the keyboard shortcuts window. At capture, PLENNA_PRINT prints the calendar to
/// the path (a PDF, or the page as a PNG image when the path ends in ".png") and the dump gains the "layout:"
/// and "print:" lines. With PLENNA_DUMP_CALS "1" over the desktop's store (PLENNA_REAL "1") the dump first
/// lists every calendar of the store as "cal: account/title｜modify=…".
namespace MenuScene {

void run(MainWindow& window, const QMap<QString, QString>& env);
QStringList dumpLines(const AppModel& model, MainWindow& window, const QMap<QString, QString>& env);

} // namespace MenuScene
