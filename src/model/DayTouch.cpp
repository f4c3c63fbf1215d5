#include "model/DayTouch.h"

#include <algorithm>

bool overlapsDay(const EventInfo& event, Instant dayStart, Instant dayEnd)
{
    if (event.start >= dayEnd)
        return false;
    if (event.end > dayStart)
        return true;
    return event.end == event.start && event.start == dayStart;
}

namespace {

/// The starts of the days from `rangeStart` until `rangeEnd`, each taken at its own start (a day whose midnight
/// does not exist starts later, and stepping on from that start would key every following day at the late hour).
QList<Instant> dayStarts(Instant rangeStart, Instant rangeEnd, const AppCalendar& calendar)
{
    QList<Instant> days;
    for (Instant day = rangeStart; day < rangeEnd; day = calendar.startOfDay(calendar.add(CalUnit::Day, 1, day)))
        days << day;
    return days;
}

/// forEachTouchedDay over days worked out once for many events: the calendar is the costly part.
template <typename Visit>
void forEachTouchedDay(const EventInfo& event, const QList<Instant>& days, Instant rangeEnd, const Visit& visit)
{
    const Instant eventStop = event.end > event.start ? event.end : event.start.addMs(1000);
    const Instant stop = std::min(rangeEnd, eventStop);
    // The day holding the start is the last day that starts at or before it; before the range, the first day.
    auto it = std::upper_bound(days.cbegin(), days.cend(), event.start);
    if (it != days.cbegin())
        --it;
    for (; it != days.cend() && *it < stop; ++it)
        visit(*it);
}

} // namespace

void forEachTouchedDay(const EventInfo& event,
                       Instant rangeStart,
                       Instant rangeEnd,
                       const AppCalendar& calendar,
                       const std::function<void(Instant day)>& visit)
{
    const Instant first = std::max(rangeStart, calendar.startOfDay(event.start));
    const Instant eventStop = event.end > event.start ? event.end : event.start.addMs(1000);
    const Instant stop = std::min(rangeEnd, eventStop);
    // Each next day is taken at its own start: a day whose midnight does not exist starts later, and stepping on
    // from that start would key every following day at the same late hour.
    for (Instant day = first; day < stop; day = calendar.startOfDay(calendar.add(CalUnit::Day, 1, day)))
        visit(day);
}

QHash<Instant, QList<Color>> buildMiniDots(const QList<EventInfo>& events,
                                           Instant rangeStart,
                                           Instant rangeEnd,
                                           const AppCalendar& calendar,
                                           const std::function<Color(const QString& calendarID)>& colorOf)
{
    const QList<Instant> days = dayStarts(rangeStart, rangeEnd, calendar);
    QHash<Instant, QList<Color>> dots;
    for (const EventInfo& e : events) {
        const Color color = colorOf(e.calendarID);
        forEachTouchedDay(e, days, rangeEnd, [&](Instant day) {
            QList<Color>& list = dots[day];
            if (list.size() < 3 && !list.contains(color))
                list << color;
        });
    }
    return dots;
}

QHash<Instant, int>
buildYearCounts(const QList<EventInfo>& events, Instant rangeStart, Instant rangeEnd, const AppCalendar& calendar)
{
    const QList<Instant> days = dayStarts(rangeStart, rangeEnd, calendar);
    QHash<Instant, int> counts;
    for (const EventInfo& e : events)
        forEachTouchedDay(e, days, rangeEnd, [&](Instant day) { ++counts[day]; });
    return counts;
}

Color systemGray()
{
    return Color::rgb(142 / 255.0, 142 / 255.0, 147 / 255.0);
}
