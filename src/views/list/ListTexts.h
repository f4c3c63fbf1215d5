#pragma once

#include "core/AppCalendar.h"
#include "events/EventInfo.h"

#include <QList>
#include <QString>
#include <optional>

/// The texts and the scroll target of the event list and the agenda.
namespace ListTexts {

/// The list view's time column for an event listed under `day`: "終日", or the start ("前日から" when it began
/// on an earlier day), " – ", the end ("翌日へ" when it goes past the next midnight).
QString listTimeText(const EventInfo& event, Instant day, const AppCalendar& calendar);

/// The agenda's time text for a timed event listed under `day`; an end exactly at the midnight that closes
/// the day is written as its time.
QString agendaTimeText(const EventInfo& event, Instant day, const AppCalendar& calendar);

/// The index of the listed day the list scrolls to: the first listed day on or after the target (the selected
/// day, or today) when the target is in the shown range, the last one when the target is after all of them,
/// else the first; none without listed days.
std::optional<int> jumpTarget(const QList<Instant>& listedDays,
                              std::optional<Instant> selectedDay,
                              Instant now,
                              Instant rangeStart,
                              Instant rangeEnd,
                              const AppCalendar& calendar);

} // namespace ListTexts
