#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class AppModel;
class MainWindow;

/// The automation steps of the settings window's sets tab and its sheets. PLENNA_FANTASTICAL_IMPORT (a conflict
/// choice: "replace", "addRenamed" or "skip") imports every set of the other calendar application's file with
/// that choice and prints "import: …"; demo only. PLENNA_SHEET "color:<calendar>"
/// opens the colour sheet of the first calendar with that title over the main window. PLENNA_TEMPLATE_EDIT opens
/// the editor popover of the first template with that title in the settings window's events tab (capture it
/// with PLENNA_CAPTURE=popover). The dump reports the colour sheet ("colorSheet: …"), the template editor
/// ("templateEditor: title=… save=…") and the sets pane ("setsPane: …") when they are open.
namespace SetsScene {

void run(AppModel& model, const QMap<QString, QString>& env);

void openSheets(AppModel& model, MainWindow& window, const QMap<QString, QString>& env);

QStringList dumpLines(const AppModel& model, MainWindow& window);

} // namespace SetsScene
