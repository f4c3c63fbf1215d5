#include "model/AgendaDay.h"

#include "model/DayTouch.h"

QList<AgendaDay>
AgendaDay::build(const QList<EventInfo>& events, Instant first, int days, const AppCalendar& calendar, bool keepFirst)
{
    QList<AgendaDay> out;
    Instant day = first;
    for (int i = 0; i < days; ++i) {
        // At the next day's own start, also after a day whose midnight does not exist.
        const Instant next = calendar.startOfDay(calendar.add(CalUnit::Day, 1, day));
        AgendaDay entry{day, {}, {}};
        for (const EventInfo& e : events) {
            // Sorted by start: nothing after this one reaches into the day.
            if (e.start >= next)
                break;
            // A zero-length event at the day's midnight still belongs to that day.
            if (!overlapsDay(e, day, next))
                continue;
            (e.isAllDay ? entry.allDay : entry.timed) << e;
        }
        if (!entry.allDay.isEmpty() || !entry.timed.isEmpty() || (i == 0 && keepFirst))
            out << entry;
        day = next;
    }
    return out;
}
