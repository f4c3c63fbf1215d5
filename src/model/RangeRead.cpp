#include "model/RangeRead.h"

#include <algorithm>

bool RangeRead::overlaps(const EventInfo& event, Instant from, Instant to)
{
    if (event.start == event.end)
        return event.start >= from && event.start < to;
    return event.start < to && event.end > from;
}

QList<QList<EventInfo>> RangeRead::read(EventSource& source, const QList<Want>& wants)
{
    // Wants whose ranges overlap or touch make one stretch, read once; a stretch far from the others (a search
    // around today while the pane shows another year) is read on its own rather than with the years between.
    struct Stretch {
        TimeRange range;
        QSet<QString> ids;
        QList<qsizetype> wants;
    };
    QList<qsizetype> order;
    for (qsizetype i = 0; i < wants.size(); ++i) {
        if (!wants.at(i).calendarIDs.isEmpty())
            order << i;
    }
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return wants.at(a).range.start < wants.at(b).range.start;
    });
    QList<Stretch> stretches;
    for (const qsizetype i : order) {
        const Want& w = wants.at(i);
        if (stretches.isEmpty() || stretches.last().range.end < w.range.start) {
            stretches << Stretch{w.range, w.calendarIDs, {i}};
            continue;
        }
        Stretch& s = stretches.last();
        s.range.end = std::max(s.range.end, w.range.end);
        s.ids.unite(w.calendarIDs);
        s.wants << i;
    }

    QList<QList<EventInfo>> slices(wants.size());
    for (const Stretch& s : stretches) {
        const QList<EventInfo> all = source.events(s.range.start, s.range.end, s.ids);
        for (const qsizetype i : s.wants) {
            const Want& w = wants.at(i);
            // Most wants show the same calendars as the read; only a search may name others.
            const bool allCalendars = w.calendarIDs.size() == s.ids.size();
            const auto wanted = [&](const EventInfo& e) {
                return overlaps(e, w.range.start, w.range.end) &&
                       (allCalendars || w.calendarIDs.contains(e.calendarID));
            };
            QList<EventInfo>& slice = slices[i];
            slice.reserve(std::count_if(all.cbegin(), all.cend(), wanted));
            for (const EventInfo& e : all) {
                if (wanted(e))
                    slice << e;
            }
        }
    }
    return slices;
}
