/*
 * Serves several wants, each a range with its calendars, from as few source reads as their ranges
 * allow. The wants are grouped into stretches, each stretch is fetched with the union of its
 * calendars, and a want's events are then filtered out of what was fetched. One path does both
 * steps and returns the slices; the other stops after the fetch, so its listings can be kept,
 * indexed and sliced later.
 */
#include "model/RangeRead.h"

#include <algorithm>
#include <utility>

bool RangeRead::overlaps(const EventInfo& event, Instant from, Instant to)
{
    return overlaps(event.start, event.end, from, to);
}

bool RangeRead::overlaps(Instant start, Instant end, Instant from, Instant to)
{
    // The general test below would drop an event without length that lies exactly at `from`, as
    // its end is not after `from`.
    if (start == end)
        return start >= from && start < to;
    return start < to && end > from;
}

QList<RangeRead::Stretch> RangeRead::stretches(const QList<Want>& wants)
{
    // Wants whose ranges overlap or touch make one stretch, read once; a stretch far from the others (a search
    // around today while the pane shows another year) is read on its own rather than with the years between.
    QList<qsizetype> order;
    // Positions are sorted rather than the wants themselves, so each slice can go back to its
    // caller's place.
    for (qsizetype i = 0; i < wants.size(); ++i) {
        if (!wants.at(i).calendarIDs.isEmpty())
            order << i;
    }
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return wants.at(a).range.start < wants.at(b).range.start;
    });
    QList<Stretch> out;
    for (const qsizetype i : order) {
        const Want& w = wants.at(i);
        // Strictly less, so touching ranges join: [1,5), [3,8), [8,9) and [12,14) become [1,9) and
        // [12,14).
        if (out.isEmpty() || out.last().range.end < w.range.start) {
            out << Stretch{w.range, w.calendarIDs, {i}};
            continue;
        }
        Stretch& s = out.last();
        // A want may end inside the stretch: after [1,10), [2,4) must leave the end at 10.
        s.range.end = std::max(s.range.end, w.range.end);
        s.ids.unite(w.calendarIDs);
        s.wants << i;
    }
    return out;
}

qsizetype RangeRead::readCount(const QList<Want>& wants)
{
    return stretches(wants).size();
}

bool RangeRead::Listing::covers(const Want& want) const
{
    return range.start <= want.range.start && want.range.end <= range.end && calendarIDs.contains(want.calendarIDs);
}

void RangeRead::Listing::index()
{
    spans.clear();
    spans.reserve(static_cast<size_t>(events.size()));
    for (const EventInfo& e : std::as_const(events))
        spans.emplace_back(e.start, e.end);
}

// The want's calendars must be among the listing's, as `covers` checks and `stretches` ensures.
// Only then does an equal count mean equal sets, which lets the calendar test be skipped.
QList<EventInfo> RangeRead::Listing::slice(const Want& want) const
{
    // Most wants show the same calendars as the read; only a search may name others.
    const bool allCalendars = want.calendarIDs.size() == calendarIDs.size();
    // Without `index` the spans are empty and the events are tested directly. Only the counts are
    // compared, so replacing events by equally many others needs a new `index`.
    const bool indexed = spans.size() == static_cast<size_t>(events.size());
    std::vector<qsizetype> picked;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const bool inRange = indexed ? overlaps(spans[static_cast<size_t>(i)].first,
                                                spans[static_cast<size_t>(i)].second,
                                                want.range.start,
                                                want.range.end)
                                     : overlaps(events.at(i), want.range.start, want.range.end);
        if (inRange && (allCalendars || want.calendarIDs.contains(events.at(i).calendarID)))
            picked.push_back(i);
    }
    QList<EventInfo> out;
    out.reserve(static_cast<qsizetype>(picked.size()));
    for (const qsizetype i : picked)
        out << events.at(i);
    return out;
}

QList<RangeRead::Listing> RangeRead::list(EventSource& source, const QList<Want>& wants)
{
    QList<Listing> out;
    for (const Stretch& s : stretches(wants))
        out << Listing{s.range, s.ids, source.events(s.range.start, s.range.end, s.ids), {}};
    return out;
}

QList<QList<EventInfo>> RangeRead::read(EventSource& source, const QList<Want>& wants)
{
    // Sized up front, so wants without calendars, which are in no stretch, keep an empty list.
    QList<QList<EventInfo>> slices(wants.size());
    for (const Stretch& s : stretches(wants)) {
        const Listing listing{s.range, s.ids, source.events(s.range.start, s.range.end, s.ids), {}};
        for (const qsizetype i : s.wants)
            slices[i] = listing.slice(wants.at(i));
    }
    return slices;
}
