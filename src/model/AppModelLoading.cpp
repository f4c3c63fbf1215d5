// Loading the visible range and everything derived from the loaded events: the mini-month dots, the agenda,
// the year counts and the search.

#include "model/AppModel.h"

#include "core/DateText.h"
#include "core/L.h"
#include "core/PerfMark.h"
#include "core/Snapshot.h"
#include "events/DuplicateMerge.h"
#include "model/AgendaDay.h"
#include "model/DayTouch.h"
#include "model/RangeRead.h"
#include "notices/EventSearch.h"
#include "notices/WatchedSource.h"
#include "settings/HiddenStore.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>

namespace {

QString modeName(ViewMode mode)
{
    return ViewModes::rawValue(mode);
}

// Leaves out the events whose hide key is in `hidden`.
QList<EventInfo> withoutHidden(const QList<EventInfo>& events, const QMap<QString, double>& hidden)
{
    if (hidden.isEmpty())
        return events;
    QList<EventInfo> out;
    out.reserve(events.size());
    for (const EventInfo& e : events) {
        if (!hidden.contains(HiddenStore::hideKey(e)))
            out << e;
    }
    return out;
}

template <typename K, typename V> QMap<K, V> toMap(const QHash<K, V>& hash)
{
    QMap<K, V> map;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

} // namespace

bool AppModel::asyncYearLoad()
{
    static const bool async = !Snapshot::isRequested() || qgetenv("PLENNA_REAL") == "1";
    return async;
}

QHash<QString, int> AppModel::calendarRank() const
{
    QHash<QString, int> rank;
    const QList<CalInfo> order = ordered(m_calendars);
    for (int i = 0; i < order.size(); ++i)
        rank.insert(order.at(i).id, i);
    return rank;
}

QSet<QString> AppModel::readOnlyCalendarIDs() const
{
    QSet<QString> ids;
    for (const CalInfo& c : m_calendars) {
        if (!c.writable)
            ids.insert(c.id);
    }
    return ids;
}

QList<EventInfo> AppModel::loadEvents(Instant from, Instant to, const QSet<QString>& calendarIDs) const
{
    return shownOf(source().events(from, to, calendarIDs));
}

QList<EventInfo> AppModel::shownOf(QList<EventInfo> events) const
{
    if (!m_showsHidden)
        events = withoutHidden(events, m_hidden);
    if (m_settings.prefs.mergeDuplicates)
        return mergingDuplicates(events, calendarRank(), readOnlyCalendarIDs());
    return events;
}

void AppModel::reloadEvents(bool rangeOnly)
{
    if (m_access != AccessState::Granted) {
        setEvents({});
        setMiniDots({});
        setAgendaDays({});
        return;
    }
    PerfMark mark;
    const TimeRange range = visibleRange();
    ++m_yearLoadToken;
    const bool yearInBackground = viewMode() == ViewMode::Year && asyncYearLoad();
    const bool mini = !rangeOnly || m_miniDotsStart != std::optional<Instant>(miniDays().first());
    const bool agenda = !rangeOnly || m_agendaLoadedStart != std::optional<Instant>(agendaStart());
    std::optional<EventSearch> query;
    if (!rangeOnly && !trimmedTitle(m_searchText).isEmpty())
        query.emplace(m_searchText);

    // Everything shown comes from one read of the source; each part takes its slice of it.
    const QSet<QString> visible = visibleCalendarIDs();
    QList<RangeRead::Want> wants;
    const auto want = [&wants](bool needed, const RangeRead::Want& w) {
        if (!needed)
            return -1;
        wants << w;
        return static_cast<int>(wants.size() - 1);
    };
    const int eventsAt = want(!yearInBackground, {range, visible});
    const int miniAt = want(mini, {miniDotsRange(), visible});
    const int agendaAt = want(agenda, {agendaRange(), visible});
    const int searchAt =
        want(query && !query->isEmpty(), {searchRange(), query ? query->calendarIDs(m_calendars) : QSet<QString>()});
    const QList<QList<EventInfo>> slices = RangeRead::read(source(), wants);
    const auto slice = [&](int at) { return at < 0 ? QList<EventInfo>() : shownOf(slices.at(at)); };
    mark.lap(QStringLiteral("read"));

    if (yearInBackground) {
        setEvents({});
        loadYearInBackground(range);
    } else {
        setEvents(slice(eventsAt));
    }
    mark.lap(L(QStringLiteral("events %@ %@件"), modeName(viewMode()), QString::number(m_events.size())));
    if (mini)
        applyMiniDots(slice(miniAt));
    mark.lap(QStringLiteral("miniDots"));
    if (agenda)
        applyAgenda(slice(agendaAt));
    mark.lap(QStringLiteral("agenda"));
    reloadYearCounts();
    mark.lap(QStringLiteral("yearCounts"));
    if (query)
        applySearch(*query, slice(searchAt));
}

void AppModel::loadYearInBackground(const TimeRange& range)
{
    // Everything the task needs is taken here, on the main thread; the task touches no model state.
    const int token = m_yearLoadToken;
    const QSet<QString> ids = visibleCalendarIDs();
    const QMap<QString, double> hidden = m_showsHidden ? QMap<QString, double>() : m_hidden;
    const std::optional<QHash<QString, int>> rank =
        m_settings.prefs.mergeDuplicates ? std::optional(calendarRank()) : std::nullopt;
    const QSet<QString> readOnly = readOnlyCalendarIDs();
    const std::shared_ptr<EventSource> base = watchedSource().sharedBase();
    const QPointer<AppModel> self(this);
    QThreadPool::globalInstance()->start([=] {
        PerfMark mark;
        QList<EventInfo> events = withoutHidden(base->events(range.start, range.end, ids), hidden);
        if (rank)
            events = mergingDuplicates(events, *rank, readOnly);
        mark.lap(L(QStringLiteral("events year（裏） %@件"), QString::number(events.size())));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, token, events] {
                if (!self || self->m_yearLoadToken != token || self->viewMode() != ViewMode::Year)
                    return;
                self->setEvents(events);
                self->reloadYearCounts();
            },
            Qt::QueuedConnection);
    });
}

QList<Instant> AppModel::miniDays() const
{
    const AppCalendar& cal = calendar();
    const Instant first = cal.startOfWeek(miniMonth());
    QList<Instant> days;
    days.reserve(42);
    for (int i = 0; i < 42; ++i)
        days << cal.startOfDay(cal.add(CalUnit::Day, i, first)); // also after a day that starts late
    return days;
}

Instant AppModel::agendaStart() const
{
    if (agendaPin())
        return *agendaPin();
    if (agendaAnchor() && isShown(*agendaAnchor()))
        return *agendaAnchor();
    const Instant today = calendar().startOfDay(m_clock());
    if (isShown(today))
        return today;
    return calendar().startOfDay(shownRange().start);
}

TimeRange AppModel::miniDotsRange() const
{
    const QList<Instant> days = miniDays();
    return {days.first(), calendar().add(CalUnit::Day, 1, days.last())};
}

TimeRange AppModel::agendaRange() const
{
    const Instant s = agendaStart();
    return {s, calendar().add(CalUnit::Day, agendaDayCount, s)};
}

TimeRange AppModel::searchRange() const
{
    const AppCalendar& cal = calendar();
    const Instant today = cal.startOfDay(m_clock());
    return {cal.add(CalUnit::Year, -1, today), cal.add(CalUnit::Year, 2, today)};
}

void AppModel::reloadMiniDots()
{
    if (m_access != AccessState::Granted) {
        setMiniDots({});
        return;
    }
    const TimeRange range = miniDotsRange();
    applyMiniDots(loadEvents(range.start, range.end, visibleCalendarIDs()));
}

void AppModel::applyMiniDots(const QList<EventInfo>& events)
{
    const TimeRange range = miniDotsRange();
    m_miniDotsStart = range.start;
    QHash<QString, Color> colours;
    for (const CalInfo& c : m_calendars) {
        if (!colours.contains(c.id))
            colours.insert(c.id, c.color);
    }
    setMiniDots(toMap(buildMiniDots(events, range.start, range.end, calendar(), [&](const QString& id) {
        return colours.value(id, systemGray());
    })));
}

void AppModel::reloadAgenda()
{
    const TimeRange range = agendaRange();
    applyAgenda(loadEvents(range.start, range.end, visibleCalendarIDs()));
}

void AppModel::applyAgenda(QList<EventInfo> events)
{
    const Instant s = agendaStart();
    m_agendaLoadedStart = s;
    std::stable_sort(
        events.begin(), events.end(), [](const EventInfo& a, const EventInfo& b) { return a.start < b.start; });
    const bool keepFirst = agendaAnchor() && *agendaAnchor() == s;
    setAgendaDays(AgendaDay::build(events, s, agendaDayCount, calendar(), keepFirst));
}

void AppModel::reloadYearCounts()
{
    if (viewMode() != ViewMode::Year) {
        if (!m_yearCounts.isEmpty())
            setYearCounts({});
        return;
    }
    const TimeRange range = visibleRange();
    setYearCounts(toMap(buildYearCounts(m_events, range.start, range.end, calendar())));
}

void AppModel::runSearch()
{
    const EventSearch query(m_searchText);
    if (query.isEmpty() || m_access != AccessState::Granted) {
        applySearch(query, {});
        return;
    }
    const TimeRange range = searchRange();
    applySearch(query, loadEvents(range.start, range.end, query.calendarIDs(m_calendars)));
}

void AppModel::applySearch(const EventSearch& query, const QList<EventInfo>& events)
{
    if (query.isEmpty()) {
        setSearchResults({});
        setSearchTruncated(false);
        return;
    }
    const EventSearch::Result result = query.run(events);
    setSearchResults(result.events);
    setSearchTruncated(result.truncated);
}

void AppModel::minuteTick()
{
    const Instant today = calendar().startOfDay(m_clock());
    if (m_lastTickDay && *m_lastTickDay != today)
        reloadEvents(false);
    else
        Q_EMIT willChange();
    m_lastTickDay = today;
}

Color AppModel::color(const EventInfo& event) const
{
    for (const CalInfo& c : m_calendars) {
        if (c.id == event.calendarID)
            return c.color;
    }
    return systemGray();
}

QString AppModel::dayLabel(Instant date, Instant now, const AppCalendar& calendar)
{
    if (calendar.parts(date).year == calendar.parts(now).year)
        return DateText::string(date, QStringLiteral("MM/dd（E）"));
    return DateText::string(date, QStringLiteral("yyyy/MM/dd（E）"));
}
