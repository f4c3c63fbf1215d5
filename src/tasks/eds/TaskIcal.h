#pragma once

// How a task is kept in a VTODO. Only src/tasks/eds includes this.

#include "core/AppCalendar.h"
#include "tasks/TaskItem.h"

#include <libical/ical.h>

#include <optional>

namespace TaskIcal {

/// The task that a VTODO of a list holds. The id is the UID; DESCRIPTION is the notes, RELATED-TO (as parent)
/// the parent. DUE is read as a wall time on the user's calendar whatever zone it names: a DATE gives the
/// start of that day and no time, a DATE-TIME its hour and minute.
TaskItem item(icalcomponent* todo, const QString& listID, const AppCalendar& local);
/// The sort key: "1" without due, else "0" and the due in whole seconds (12 digits, zero-padded); then "-"
/// and the creation in seconds plus 1e11 (a VTODO without CREATED counts as created in year 1).
QString positionKey(std::optional<Instant> due, std::optional<double> createdSecs);
/// The DUE to write: none without due; a DATE for a task without time; else a floating DATE-TIME at the
/// due's hour and minute on the user's calendar.
std::optional<icaltimetype> dueValue(std::optional<Instant> due, bool hasTime, const AppCalendar& local);
/// Whether two DUE values name the same due: year, month and day, and for times hour and minute (seconds and
/// zones do not count). A DATE never equals a DATE-TIME.
bool sameDue(const std::optional<icaltimetype>& a, const std::optional<icaltimetype>& b);
/// The DUE stored in a VTODO.
std::optional<icaltimetype> storedDue(icalcomponent* todo);
/// Replaces DUE (none removes it).
void setDue(icalcomponent* todo, const std::optional<icaltimetype>& due);
/// Replaces a text property; none or an empty text removes it.
void setText(icalcomponent* todo, icalproperty_kind kind, const std::optional<QString>& value);
bool isCompleted(icalcomponent* todo);
/// Marks the VTODO completed now (STATUS, COMPLETED, PERCENT-COMPLETE 100) or open again.
void setCompleted(icalcomponent* todo, bool done, Instant now);
/// Makes a VTODO new and open: the UID, created and stamped now.
void makeNew(icalcomponent* todo, const QString& uid, Instant now);

} // namespace TaskIcal
