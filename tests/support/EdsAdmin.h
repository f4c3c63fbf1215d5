#pragma once

#include <QString>
#include <QStringList>

/// Direct work on the store's calendars for tests and benchmarks: scratch calendars and raw components that
/// bypass the event source's checks. The app itself never calls these.
namespace EdsAdmin {

/// Creates a local calendar with that title ("On This Computer"); returns its id, empty on failure.
QString createLocalCalendar(const QString& title);
/// Removes a calendar and its events; whether the store did.
bool removeCalendar(const QString& calendarID);
/// Writes the VEVENTs of an iCalendar text (with its VTIMEZONEs) into a calendar through a client of its own,
/// as another program would. Returns an error text, empty on success.
QString writeRaw(const QString& calendarID, const QString& ics);
/// Removes every component of a UID from a calendar through a client of its own. Returns an error text.
QString removeRaw(const QString& calendarID, const QString& uid);
/// Every stored component of a UID, as iCalendar texts.
QStringList readRaw(const QString& calendarID, const QString& uid);

} // namespace EdsAdmin
