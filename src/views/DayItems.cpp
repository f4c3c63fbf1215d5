/*
 * Groups timed events under the start of the day on which they begin: unsuitable events are
 * filtered out first, and each day's list is sorted at the end.
 */
#include "views/DayItems.h"

#include "model/DayTouch.h"
#include "views/WeekLanes.h"

#include <algorithm>

namespace DayItems {

QHash<Instant, QList<EventInfo>>
timedByDay(const QList<Instant>& days, const QList<EventInfo>& events, const AppCalendar& calendar)
{
    QHash<Instant, QList<EventInfo>> out;
    if (days.isEmpty())
        return out;
    const Instant first = days.first();
    // Adding a day and then taking startOfDay gives the next day's real start, even if the last
    // day begins later than midnight.
    const Instant rangeEnd = calendar.startOfDay(calendar.add(CalUnit::Day, 1, days.last()));
    for (const EventInfo& e : events) {
        if (WeekLanes::isMonthBar(e, calendar))
            continue;
        if (!overlapsDay(e, first, rangeEnd))
            continue;
        const Instant key = calendar.startOfDay(e.start);
        // An event can overlap the first day yet begin before it; its key would then be a day the
        // caller did not ask for.
        if (key < first)
            continue;
        // A zero-length event at midnight ends on its key; it still belongs to that day.
        if (!(e.end > key || (e.end == e.start && e.start == key)))
            continue;
        out[key].append(e);
    }
    for (auto it = out.begin(); it != out.end(); ++it)
        std::stable_sort(
            it->begin(), it->end(), [](const EventInfo& a, const EventInfo& b) { return a.start < b.start; });
    return out;
}

} // namespace DayItems
