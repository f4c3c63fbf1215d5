#pragma once

#include <QMap>
#include <QString>

class AppModel;
class MainWindow;

/// The calendar-set and permission steps of automation mode, each printing its report line where it has one:
/// PLENNA_PERMS fixes the permission states (and the calendar access they give); PLENNA_SET creates, selects
/// and edits a set; PLENNA_BULK ("on" or "off", optionally ":" and an account) ticks or unticks calendars of
/// the set named by PLENNA_BULK_SET (else PLENNA_SET), undone again with PLENNA_BULK_UNDO "1", and prints
/// "bulk: …"; PLENNA_TOGGLE_LIST toggles a task list in the selected set and prints "lists: …". The demo-only
/// steps are skipped with PLENNA_REAL "1".
namespace SetScene {

void run(AppModel& model, const QMap<QString, QString>& env);

/// PLENNA_SIDEBAR "edit" opens the visible-calendars sheet; PLENNA_SHEET "order" the calendar order sheet.
void openSheets(AppModel& model, MainWindow& window, const QMap<QString, QString>& env);

} // namespace SetScene
