#pragma once

#include "events/EventInfo.h"

#include <QList>

class AppCalendar;

/// The demo store as it starts: 35 events around the week of Monday 28 September 2026, in store order.
class DemoSeed {
public:
    static QList<EventInfo> events(const AppCalendar& calendar);
    /// An event with the demo source's field values for everything it is not given.
    static EventInfo plain(const QString& eventID,
                           const QString& title,
                           const QString& calendarID,
                           Instant start,
                           Instant end,
                           bool isAllDay = false);
};
