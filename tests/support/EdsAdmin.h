#pragma once

#include <QString>
#include <QStringList>

/// Direct work on the store's calendars and task lists for tests and benchmarks: scratch calendars and raw
/// components that bypass the event source's and the task backend's checks. The app itself never calls these.
namespace EdsAdmin {

/// What a calendar of the store holds: events (VEVENT) or tasks (VTODO, a task list).
enum class Kind { Events, Tasks };

/// Creates a local calendar or task list with that title ("On This Computer"); returns its id, empty on failure.
QString createLocalCalendar(const QString& title, Kind kind = Kind::Events);
/// Creates a local source of the store with that title and extension (an address book, a calendar…); returns
/// its id, empty on failure.
QString createLocalSource(const QString& title, const char* extension);
/// Removes a calendar or task list and what it holds; whether the store did.
bool removeCalendar(const QString& calendarID);
/// Writes the VEVENTs (or VTODOs) of an iCalendar text (with its VTIMEZONEs) into a calendar through a client of
/// its own, as another program would. Returns an error text, empty on success.
QString writeRaw(const QString& calendarID, const QString& ics, Kind kind = Kind::Events);
/// Removes every component of a UID from a calendar through a client of its own. Returns an error text.
QString removeRaw(const QString& calendarID, const QString& uid, Kind kind = Kind::Events);
/// Every stored component of a UID, as iCalendar texts.
QStringList readRaw(const QString& calendarID, const QString& uid, Kind kind = Kind::Events);

} // namespace EdsAdmin
