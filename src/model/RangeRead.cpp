#include "model/RangeRead.h"

#include <algorithm>
#include <optional>

bool RangeRead::overlaps(const EventInfo& event, Instant from, Instant to)
{
    if (event.start == event.end)
        return event.start >= from && event.start < to;
    return event.start < to && event.end > from;
}

QList<QList<EventInfo>> RangeRead::read(EventSource& source, const QList<Want>& wants)
{
    QList<QList<EventInfo>> slices(wants.size());
    std::optional<TimeRange> span;
    QSet<QString> ids;
    for (const Want& w : wants) {
        if (w.calendarIDs.isEmpty())
            continue;
        ids.unite(w.calendarIDs);
        span = span ? TimeRange{std::min(span->start, w.range.start), std::max(span->end, w.range.end)} : w.range;
    }
    if (!span)
        return slices;
    const QList<EventInfo> all = source.events(span->start, span->end, ids);
    for (qsizetype i = 0; i < wants.size(); ++i) {
        const Want& w = wants.at(i);
        if (w.calendarIDs.isEmpty())
            continue;
        // Most wants show the same calendars as the read; only a search may name others.
        const bool allCalendars = w.calendarIDs.size() == ids.size();
        const auto wanted = [&](const EventInfo& e) {
            return overlaps(e, w.range.start, w.range.end) && (allCalendars || w.calendarIDs.contains(e.calendarID));
        };
        QList<EventInfo>& slice = slices[i];
        slice.reserve(std::count_if(all.cbegin(), all.cend(), wanted));
        for (const EventInfo& e : all) {
            if (wanted(e))
                slice << e;
        }
    }
    return slices;
}
