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
    QHash<Instant, QList<Color>> dots;
    for (const EventInfo& e : events) {
        const Color color = colorOf(e.calendarID);
        forEachTouchedDay(e, rangeStart, rangeEnd, calendar, [&](Instant day) {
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
    QHash<Instant, int> counts;
    for (const EventInfo& e : events)
        forEachTouchedDay(e, rangeStart, rangeEnd, calendar, [&](Instant day) { ++counts[day]; });
    return counts;
}

Color systemGray()
{
    return Color::rgb(142 / 255.0, 142 / 255.0, 147 / 255.0);
}
