#pragma once

// Small edits of libical components shared by the series-edit planner and the store source.

#include "core/AppCalendar.h"
#include "core/Instant.h"
#include "events/eds/IcalHandles.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Eds {

/// The title written for an event without one.
QString placeholderTitle();
/// A fresh UID for a new event or a new series.
QString newUid();
/// "<calendar id>/<UID>" split at the first "/" (a calendar id never holds one); no calendar when none.
std::pair<QString, QString> splitEventID(const QString& eventID);
QString joinEventID(const QString& calendarID, const QString& uid);

Ical clone(const icalcomponent* c);
void removeAll(icalcomponent* c, icalproperty_kind kind);
void setUid(icalcomponent* c, const QString& uid);
/// A time property with its TZID parameter for zoned values.
icalproperty* timeProperty(icalproperty_kind kind, const icaltimetype& t);
/// The date of an instant on the user's calendar, as a DATE value.
icaltimetype dateOf(Instant t, const AppCalendar& local);
/// The zone that new times are written in: the user's, as libical knows it (UTC when it does not).
icaltimezone* writeZone(const AppCalendar& local);
icaltimetype zonedTime(Instant t, icaltimezone* zone);
/// Writes start and end: DATE values for all-day events (the end exclusive, at least one day), times in the
/// user's zone otherwise.
void setTimes(icalcomponent* c, Instant start, Instant end, bool allDay, const AppCalendar& local);
void setFields(icalcomponent* c,
               const QString& title,
               const std::optional<QString>& location,
               const std::optional<QString>& notes);
/// A new VEVENT with that UID and a DTSTAMP of now.
Ical newEvent(const QString& uid);
/// A time moved by a shift: whole days for DATE values, elapsed time otherwise (kept in its zone).
icaltimetype shifted(const icaltimetype& t, qint64 shiftMs, int shiftDays, const AppCalendar& local);
/// The VALARMs of a component as iCalendar texts.
QStringList alarmTexts(const icalcomponent* c);
/// The RECURRENCE-ID of a component with its TZID ("" for a master): what one stored component stands for.
QString ridText(const icalcomponent* c);

} // namespace Eds
