#pragma once

#include "core/AppCalendar.h"
#include "events/CalInfo.h"
#include "events/EventInfo.h"

#include <QList>

/// The busy year the benchmarks load: 10,000 events in 2026 over five calendars (the last one read-only), a
/// tenth of them all-day over one to three days, the rest half-hour to 75-minute meetings. A benchmark of how
/// cost grows with the store asks for more events of the same kind.
namespace BusyYear {

inline constexpr int kEvents = 10'000;

inline QList<CalInfo> calendars()
{
    QList<CalInfo> cals;
    for (int c = 0; c < 5; ++c)
        cals << CalInfo{QStringLiteral("cal%1").arg(c),
                        {QStringLiteral("account"), QStringLiteral("calendar %1").arg(c)},
                        Color::rgb(0.1 * c, 0.5, 0.5),
                        c != 4};
    return cals;
}

inline QList<EventInfo> events(const AppCalendar& cal, int count = kEvents)
{
    QList<EventInfo> year;
    const Instant jan1 = cal.date(2026, 1, 1);
    for (int i = 0; i < count; ++i) {
        EventInfo e;
        e.eventID = QStringLiteral("event-%1").arg(i);
        e.calendarID = QStringLiteral("cal%1").arg(i % 5);
        const Instant day = cal.add(CalUnit::Day, (i * 7) % 365, jan1);
        if (i % 10 == 0) {
            e.isAllDay = true;
            e.title = QStringLiteral("holiday %1").arg(i % 50);
            e.start = day;
            e.end = cal.add(CalUnit::Day, 1 + i % 3, day);
        } else {
            e.title = QStringLiteral("meeting %1").arg(i);
            e.start = cal.atTime(day, 8 + i % 10, (i * 5) % 60);
            e.end = e.start.addSecs(1800 + (i % 4) * 900);
        }
        year << e;
    }
    return year;
}

} // namespace BusyYear
