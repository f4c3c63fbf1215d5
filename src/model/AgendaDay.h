#pragma once

#include "core/AppCalendar.h"
#include "core/Period.h"
#include "events/EventInfo.h"

#include <QList>

/// One day of the agenda: its start, and the all-day and timed events that overlap it.
struct AgendaDay {
    Instant day;
    QList<EventInfo> allDay;
    QList<EventInfo> timed;

    bool operator==(const AgendaDay&) const = default;

    /// The agenda over `days` days from `first`: each day with the events that overlap it in order of start
    /// (ties in the order given), split into all-day and timed; days without events are left out, except the
    /// first when `keepFirst` (a selected day heads the agenda even when empty).
    static QList<AgendaDay>
    build(const QList<EventInfo>& events, Instant first, int days, const AppCalendar& calendar, bool keepFirst);

    /// The same agenda, taking the days inside `keptRange` from `kept` (an agenda of the same events that covers
    /// that range) as they are: `events` need only list what overlaps the days outside it.
    static QList<AgendaDay> build(const QList<EventInfo>& events,
                                  Instant first,
                                  int days,
                                  const AppCalendar& calendar,
                                  bool keepFirst,
                                  const QList<AgendaDay>& kept,
                                  const TimeRange& keptRange);
};
