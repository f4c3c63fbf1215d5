#pragma once

#include <QString>
#include <QStringList>

/// Direct work on the store's task lists for tests: scratch lists and raw VTODOs written as another program
/// would. The app itself never calls these.
namespace TaskListAdmin {

/// Creates a task list on this computer; returns its id, empty on failure.
QString createLocalTaskList(const QString& title);
bool removeTaskList(const QString& listID);
/// Writes the VTODOs of an iCalendar text into a list through a client of its own. Returns an error text,
/// empty on success.
QString writeRaw(const QString& listID, const QString& ics);
/// The stored task of a UID as iCalendar text; empty when the list does not hold it.
QString readRaw(const QString& listID, const QString& uid);

} // namespace TaskListAdmin
