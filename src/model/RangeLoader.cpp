#include "model/RangeLoader.h"

#include "events/DuplicateMerge.h"
#include "model/DayTouch.h"
#include "model/RangeRead.h"
#include "notices/EventSearch.h"
#include "settings/HiddenStore.h"

#include <algorithm>

namespace {

/// The longest listing kept for the next pages: a quarter with the agenda's days after it fits.
constexpr int kWindowDays = 190;
/// The days read ahead of the agenda: a week's page forward moves the agenda by a week at most.
constexpr int kAheadDays = 7;
/// How long after a load the days ahead are read: the window has shown the load by then.
constexpr int kAheadDelayMs = 200;

template <typename K, typename V> QMap<K, V> toMap(const QHash<K, V>& hash)
{
    QMap<K, V> map;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

} // namespace

QList<EventInfo> RangeLoader::Filter::apply(QList<EventInfo> events) const
{
    const auto isHidden = [this](const EventInfo& e) { return hidden.contains(HiddenStore::hideKey(e)); };
    // A list that loses nothing is passed on as it is, not copied event by event.
    if (!hidden.isEmpty() && std::any_of(events.cbegin(), events.cend(), isHidden)) {
        QList<EventInfo> kept;
        kept.reserve(events.size());
        for (EventInfo& e : events) {
            if (!isHidden(e))
                kept << std::move(e);
        }
        events = std::move(kept);
    }
    if (mergeRank)
        return mergeAllDay(std::move(events));
    return events;
}

QList<EventInfo> RangeLoader::Filter::mergeAllDay(QList<EventInfo> events) const
{
    // Only all-day events merge: the timed ones stay where they are and are not copied.
    QList<EventInfo> allDay;
    for (const EventInfo& e : std::as_const(events)) {
        if (e.isAllDay)
            allDay << e;
    }
    const QList<EventInfo> kept = mergingDuplicates(allDay, *mergeRank, readOnly);
    if (kept.size() == allDay.size())
        return events;
    // The merge keeps the order it was given, so the kept ones are met in turn.
    QList<EventInfo> out;
    out.reserve(events.size());
    qsizetype next = 0;
    for (EventInfo& e : events) {
        if (!e.isAllDay) {
            out << std::move(e);
        } else if (next < kept.size() && kept.at(next) == e) {
            ++next;
            out << std::move(e);
        }
    }
    return out;
}

RangeLoader::RangeLoader(std::function<const AppCalendar&()> calendar, QObject* parent)
    : QObject(parent), m_calendar(std::move(calendar))
{
    m_aheadTimer.setSingleShot(true);
    m_aheadTimer.setInterval(kAheadDelayMs);
    connect(&m_aheadTimer, &QTimer::timeout, this, &RangeLoader::readAheadDue);
}

void RangeLoader::setEvents(const QList<EventInfo>& events)
{
    const auto op = operation();
    m_batch.assign(m_events, events, Field::Events);
}

void RangeLoader::setMiniDots(const QMap<Instant, QList<Color>>& dots)
{
    const auto op = operation();
    m_miniBasis.reset();
    m_batch.assign(m_miniDots, dots, Field::MiniDots);
}

void RangeLoader::setAgendaDays(const QList<AgendaDay>& days)
{
    const auto op = operation();
    m_agendaBasis.reset();
    m_batch.assign(m_agendaDays, days, Field::AgendaDays);
}

void RangeLoader::setYearCounts(const QMap<Instant, int>& counts)
{
    const auto op = operation();
    m_batch.assign(m_yearCounts, counts, Field::YearCounts);
}

void RangeLoader::setSearchText(const QString& text)
{
    const auto op = operation();
    m_batch.assign(m_searchText, text, Field::SearchText);
}

void RangeLoader::setSearchResults(const QList<EventInfo>& results)
{
    const auto op = operation();
    m_batch.assign(m_searchResults, results, Field::SearchResults);
}

void RangeLoader::setSearchTruncated(bool truncated)
{
    const auto op = operation();
    m_batch.assign(m_searchTruncated, truncated, Field::SearchTruncated);
}

void RangeLoader::clear()
{
    const auto op = operation();
    m_window.reset();
    m_ahead.reset();
    m_aheadTimer.stop();
    m_miniBasis.reset();
    setEvents({});
    setMiniDots({});
    setAgendaDays({});
}

void RangeLoader::countYear(const std::optional<TimeRange>& range)
{
    const auto op = operation();
    if (!range) {
        setYearCounts({});
        return;
    }
    setYearCounts(toMap(buildYearCounts(m_events, range->start, range->end, m_calendar())));
}

void RangeLoader::takeEvents(const QList<EventInfo>& events, const TimeRange& yearRange)
{
    const auto op = operation();
    setEvents(events);
    countYear(yearRange);
}

bool RangeLoader::holdsMiniDots(const Request& r) const
{
    return r.miniDots && m_miniBasis == MiniBasis{*r.miniDots, r.calendarIDs, r.colors, r.filter};
}

struct RangeLoader::Plan {
    /// One consumer's slice: its want, taken from a kept listing (the window or the days read ahead) or from
    /// the read that covers it.
    struct Part {
        std::optional<RangeRead::Want> want;
        const RangeRead::Listing* kept = nullptr;
    };
    QList<RangeRead::Want> reads;
    Part events;
    Part mini;
    Part agenda;
    Part search;
    /// The agenda's days kept from the last load, when only the days outside them are read.
    std::optional<TimeRange> agendaKept;
};

RangeLoader::Plan RangeLoader::plan(const Request& r, const std::optional<TimeRange>& agenda, bool reuse) const
{
    Plan p;
    const auto part = [&](const std::optional<TimeRange>& range, const QSet<QString>& ids) {
        Plan::Part out;
        if (!range)
            return out;
        out.want = RangeRead::Want{*range, ids};
        if (reuse)
            out.kept = keptCovering(*out.want);
        if (!out.kept)
            p.reads << *out.want;
        return out;
    };
    p.events = part(r.events, r.calendarIDs);
    p.mini = part(r.miniDots, r.calendarIDs);
    std::optional<TimeRange> agendaRead = agenda;
    const AgendaBasis* basis = m_agendaBasis ? &*m_agendaBasis : nullptr;
    if (reuse && agenda && basis && basis->calendarIDs == r.calendarIDs && basis->filter == r.filter) {
        // The days both agendas cover stay as they are; only days on one side of them are read.
        const TimeRange kept{std::max(agenda->start, basis->range.start), std::min(agenda->end, basis->range.end)};
        const bool head = agenda->start < kept.start;
        const bool tail = kept.end < agenda->end;
        if (kept.start < kept.end && !(head && tail)) {
            p.agendaKept = kept;
            agendaRead = head   ? std::optional(TimeRange{agenda->start, kept.start})
                         : tail ? std::optional(TimeRange{kept.end, agenda->end})
                                : std::nullopt;
        }
    }
    p.agenda = part(agendaRead, r.calendarIDs);
    if (r.search) {
        const EventSearch query(m_searchText);
        p.search = part(query.isEmpty() ? std::nullopt : r.search, query.calendarIDs(r.calendars));
    }
    return p;
}

void RangeLoader::loadAgenda(const Request& r, const TimeRange& agenda, const Plan& p, const QList<EventInfo>& fresh)
{
    const AppCalendar& cal = m_calendar();
    const QList<AgendaDay> days =
        p.agendaKept ? AgendaDay::build(
                           fresh, agenda.start, agendaDayCount, cal, r.keepFirstAgendaDay, m_agendaDays, *p.agendaKept)
                     : AgendaDay::build(fresh, agenda.start, agendaDayCount, cal, r.keepFirstAgendaDay);
    m_agendaLoadedStart = agenda.start;
    setAgendaDays(days);
    m_agendaBasis = AgendaBasis{agenda, r.calendarIDs, r.filter};
}

void RangeLoader::load(EventSource& source, const Request& r)
{
    const auto op = operation();
    const AppCalendar& cal = m_calendar();
    const std::optional<EventSearch> query = r.search ? std::optional(EventSearch(m_searchText)) : std::nullopt;
    const std::optional<TimeRange> agenda =
        r.agendaStart ? std::optional(TimeRange{*r.agendaStart, cal.add(CalUnit::Day, agendaDayCount, *r.agendaStart)})
                      : std::nullopt;
    if (!r.periodOnly) {
        // The store or the filter may have changed: nothing kept serves again.
        m_window.reset();
        m_ahead.reset();
        m_agendaBasis.reset();
        m_miniBasis.reset();
    }
    // Everything comes from one read of the source; each part takes its slice of it. While only the period
    // moves, what the last loads read serves again, unless reading the rest would take more than one read.
    Plan p = plan(r, agenda, r.periodOnly);
    if (r.periodOnly && RangeRead::readCount(p.reads) > 1)
        p = plan(r, agenda, false);
    QList<RangeRead::Listing> listings = RangeRead::list(source, p.reads);
    // A read is filtered once for the parts that show its own calendars; the agenda, which places each event on
    // its own days alone, takes the whole of it instead of a copy of its slice.
    QList<std::optional<QList<EventInfo>>> filtered(listings.size());
    const auto events = [&](const Plan::Part& part, bool whole) -> QList<EventInfo> {
        if (!part.want)
            return {};
        if (part.kept)
            return r.filter.apply(part.kept->slice(*part.want));
        for (qsizetype i = 0; i < listings.size(); ++i) {
            const RangeRead::Listing& l = listings.at(i);
            if (!l.covers(*part.want))
                continue;
            if (l.calendarIDs != part.want->calendarIDs)
                return r.filter.apply(l.slice(*part.want));
            if (!filtered[i])
                filtered[i] = r.filter.apply(l.events);
            return whole ? *filtered[i]
                         : RangeRead::Listing{l.range, l.calendarIDs, *filtered[i], {}}.slice(*part.want);
        }
        return {};
    };
    const auto slice = [&](const Plan::Part& part) { return events(part, false); };

    if (r.events)
        setEvents(slice(p.events));
    else if (r.eventsElsewhere)
        setEvents({});
    if (r.miniDots)
        loadMiniDots(r, slice(p.mini));
    if (agenda) {
        loadAgenda(r, *agenda, p, events(p.agenda, true));
        m_aheadTimer.start();
    }
    if (r.countYear)
        countYear(r.yearRange);
    if (query) {
        const EventSearch::Result result = query->isEmpty() ? EventSearch::Result() : query->run(slice(p.search));
        setSearchResults(result.events);
        setSearchTruncated(result.truncated);
    }
    if (p.events.want && !p.events.kept)
        keepWindow(std::move(listings), *p.events.want);
}

void RangeLoader::readAhead(EventSource& source)
{
    if (!m_agendaBasis)
        return;
    const TimeRange& agenda = m_agendaBasis->range;
    const RangeRead::Want want{TimeRange{agenda.end, m_calendar().add(CalUnit::Day, kAheadDays, agenda.end)},
                               m_agendaBasis->calendarIDs};
    if (keptCovering(want))
        return;
    m_ahead = RangeRead::Listing{
        want.range, want.calendarIDs, source.events(want.range.start, want.range.end, want.calendarIDs), {}};
}

const RangeRead::Listing* RangeLoader::keptCovering(const RangeRead::Want& want) const
{
    for (const std::optional<RangeRead::Listing>* kept : {&m_window, &m_ahead}) {
        if (*kept && (*kept)->covers(want))
            return &**kept;
    }
    return nullptr;
}

void RangeLoader::loadMiniDots(const Request& r, const QList<EventInfo>& events)
{
    m_miniDotsStart = r.miniDots->start;
    setMiniDots(toMap(buildMiniDots(events, r.miniDots->start, r.miniDots->end, m_calendar(), [&](const QString& id) {
        return r.colors.value(id, systemGray());
    })));
    m_miniBasis = MiniBasis{*r.miniDots, r.calendarIDs, r.colors, r.filter};
}

void RangeLoader::keepWindow(QList<RangeRead::Listing> listings, const RangeRead::Want& visible)
{
    // The listing that held the visible range serves the next pages that fall inside it; one that spans years
    // (read with a search) is let go rather than held in memory for a few pages.
    m_window.reset();
    for (RangeRead::Listing& l : listings) {
        if (l.covers(visible) && l.range.start.secsTo(l.range.end) <= kWindowDays * 86400.0) {
            m_window = std::move(l);
            m_window->index();
        }
    }
}
