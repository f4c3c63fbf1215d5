#include "model/RangeLoader.h"

#include "events/DuplicateMerge.h"
#include "model/DayTouch.h"
#include "model/RangeRead.h"
#include "notices/EventSearch.h"
#include "settings/HiddenStore.h"

#include <algorithm>

namespace {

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
    if (!hidden.isEmpty()) {
        QList<EventInfo> kept;
        kept.reserve(events.size());
        for (EventInfo& e : events) {
            if (!hidden.contains(HiddenStore::hideKey(e)))
                kept << std::move(e);
        }
        events = std::move(kept);
    }
    if (mergeRank)
        return mergingDuplicates(events, *mergeRank, readOnly);
    return events;
}

RangeLoader::RangeLoader(std::function<const AppCalendar&()> calendar, QObject* parent)
    : QObject(parent), m_calendar(std::move(calendar))
{
}

void RangeLoader::setEvents(const QList<EventInfo>& events)
{
    const auto op = operation();
    m_batch.assign(m_events, events, Field::Events);
}

void RangeLoader::setMiniDots(const QMap<Instant, QList<Color>>& dots)
{
    const auto op = operation();
    m_batch.assign(m_miniDots, dots, Field::MiniDots);
}

void RangeLoader::setAgendaDays(const QList<AgendaDay>& days)
{
    const auto op = operation();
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

void RangeLoader::load(EventSource& source, const Request& r)
{
    const auto op = operation();
    const AppCalendar& cal = m_calendar();
    const std::optional<EventSearch> query = r.search ? std::optional(EventSearch(m_searchText)) : std::nullopt;
    const std::optional<TimeRange> agenda =
        r.agendaStart ? std::optional(TimeRange{*r.agendaStart, cal.add(CalUnit::Day, agendaDayCount, *r.agendaStart)})
                      : std::nullopt;

    // Everything comes from one read of the source; each part takes its slice of it.
    QList<RangeRead::Want> wants;
    const auto want = [&wants](const std::optional<TimeRange>& range, const QSet<QString>& ids) {
        if (!range)
            return -1;
        wants << RangeRead::Want{*range, ids};
        return static_cast<int>(wants.size() - 1);
    };
    const int eventsAt = want(r.events, r.calendarIDs);
    const int miniAt = want(r.miniDots, r.calendarIDs);
    const int agendaAt = want(agenda, r.calendarIDs);
    const int searchAt = want(query && !query->isEmpty() ? r.search : std::nullopt,
                              query ? query->calendarIDs(r.calendars) : QSet<QString>());
    const QList<QList<EventInfo>> slices = RangeRead::read(source, wants);
    const auto slice = [&](int at) { return at < 0 ? QList<EventInfo>() : r.filter.apply(slices.at(at)); };

    if (r.events)
        setEvents(slice(eventsAt));
    else if (r.eventsElsewhere)
        setEvents({});
    if (r.miniDots) {
        m_miniDotsStart = r.miniDots->start;
        setMiniDots(toMap(buildMiniDots(slice(miniAt), r.miniDots->start, r.miniDots->end, cal, [&](const QString& id) {
            return r.colors.value(id, systemGray());
        })));
    }
    if (agenda) {
        m_agendaLoadedStart = agenda->start;
        QList<EventInfo> events = slice(agendaAt);
        std::stable_sort(
            events.begin(), events.end(), [](const EventInfo& a, const EventInfo& b) { return a.start < b.start; });
        setAgendaDays(AgendaDay::build(events, agenda->start, agendaDayCount, cal, r.keepFirstAgendaDay));
    }
    if (r.countYear)
        countYear(r.yearRange);
    if (query) {
        const EventSearch::Result result = query->isEmpty() ? EventSearch::Result() : query->run(slice(searchAt));
        setSearchResults(result.events);
        setSearchTruncated(result.truncated);
    }
}
