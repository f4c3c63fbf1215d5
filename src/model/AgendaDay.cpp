#include "model/AgendaDay.h"

#include "model/DayTouch.h"

#include <algorithm>
#include <numeric>

QList<AgendaDay>
AgendaDay::build(const QList<EventInfo>& events, Instant first, int days, const AppCalendar& calendar, bool keepFirst)
{
    return build(events, first, days, calendar, keepFirst, {}, TimeRange{first, first});
}

QList<AgendaDay> AgendaDay::build(const QList<EventInfo>& events,
                                  Instant first,
                                  int days,
                                  const AppCalendar& calendar,
                                  bool keepFirst,
                                  const QList<AgendaDay>& kept,
                                  const TimeRange& keptRange)
{
    if (days <= 0)
        return {};
    // Day i is [bounds[i], bounds[i + 1]); each next day at its own start, also after a midnight that does not
    // exist.
    QList<Instant> bounds{first};
    for (int i = 0; i < days; ++i)
        bounds << calendar.startOfDay(calendar.add(CalUnit::Day, 1, bounds.last()));
    QList<AgendaDay> entries(days);
    QList<bool> isKept(days);
    for (int i = 0; i < days; ++i) {
        entries[i].day = bounds.at(i);
        isKept[i] = keptRange.start <= bounds.at(i) && bounds.at(i + 1) <= keptRange.end;
    }
    for (const AgendaDay& k : kept) {
        const auto at = std::lower_bound(bounds.cbegin(), bounds.cend() - 1, k.day);
        const qsizetype i = at - bounds.cbegin();
        if (i < days && *at == k.day && isKept.at(i))
            entries[i] = k;
    }
    // Each event goes to the days it touches, from the day it starts on (or the first), taken in order of start
    // so that every day lists them so; ties keep the order given.
    QList<qsizetype> order(events.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(
        order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return events.at(a).start < events.at(b).start; });
    for (const qsizetype at : order) {
        const EventInfo& e = events.at(at);
        qsizetype i = std::upper_bound(bounds.cbegin() + 1, bounds.cend(), e.start) - (bounds.cbegin() + 1);
        for (; i < days && overlapsDay(e, bounds.at(i), bounds.at(i + 1)); ++i) {
            if (!isKept.at(i))
                (e.isAllDay ? entries[i].allDay : entries[i].timed) << e;
        }
    }
    QList<AgendaDay> out;
    for (int i = 0; i < days; ++i) {
        AgendaDay& entry = entries[i];
        if (!entry.allDay.isEmpty() || !entry.timed.isEmpty() || (i == 0 && keepFirst))
            out << std::move(entry);
    }
    return out;
}
