// Loading the visible range and everything derived from the loaded events: the mini-month dots, the agenda,
// the year counts and the search. The loader keeps what was loaded; this works out what each reload asks of it.

#include "model/AppModel.h"

#include "core/DateText.h"
#include "core/L.h"
#include "core/PerfMark.h"
#include "core/RunOptions.h"
#include "core/Snapshot.h"
#include "events/DuplicateMerge.h"
#include "notices/EventSearch.h"
#include "notices/WatchedSource.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

// Describes each reload as one RangeLoader request: loadRequest fills the common part, and the
// request helpers add mini-month, agenda and search ranges where they are wanted. reloadEvents
// decides which parts a change calls for, and the narrower reload methods ask for a single part.
// The year view may leave its events out of the request and fetch them on a pool thread. The
// loader's token links the two: reloadEvents advances it before loading, and a background result
// with an older token is dropped.
bool AppModel::asyncYearLoad()
{
    // Decided once per process. A snapshot run loads the year synchronously unless the real option
    // is set.
    static const bool async = !Snapshot::isRequested() || RunOptions::current().real;
    return async;
}

QHash<QString, int> AppModel::calendarRank() const
{
    return m_sets.rank();
}

QSet<QString> AppModel::readOnlyCalendarIDs() const
{
    return m_colors.readOnlyIDs();
}

RangeLoader::Filter AppModel::loadFilter() const
{
    RangeLoader::Filter filter;
    // The hidden list is handed over only while hidden events are to stay out of sight.
    if (!m_showsHidden)
        filter.hidden = m_hidden;
    if (m_settings.prefs.mergeDuplicates)
        filter.mergeRank = calendarRank();
    filter.readOnly = readOnlyCalendarIDs();
    return filter;
}

// Applies the same filter as the loader, so a direct query such as the one in goToOccurrence drops
// and merges events as the views do.
QList<EventInfo> AppModel::loadEvents(Instant from, Instant to, const QSet<QString>& calendarIDs) const
{
    return loadFilter().apply(source().events(from, to, calendarIDs));
}

RangeLoader::Request AppModel::loadRequest() const
{
    RangeLoader::Request r;
    r.calendarIDs = visibleCalendarIDs();
    r.filter = loadFilter();
    r.calendars = calendars();
    return r;
}

void AppModel::requestMiniDots(RangeLoader::Request& r) const
{
    const QList<Instant> days = miniDays();
    // The end is the start of the day after the last cell, so that cell is covered in full.
    // first() and last() are valid because miniDays() returns 42 days.
    r.miniDots = TimeRange{days.first(), calendar().add(CalUnit::Day, 1, days.last())};
    for (const CalInfo& c : calendars()) {
        if (!r.colors.contains(c.id))
            r.colors.insert(c.id, c.color);
    }
}

void AppModel::requestAgenda(RangeLoader::Request& r) const
{
    const Instant s = agendaStart();
    r.agendaStart = s;
    // True only when the agenda begins on the anchor day itself, not when the start came from
    // today or from the shown range.
    r.keepFirstAgendaDay = agendaAnchor() && *agendaAnchor() == s;
}

void AppModel::requestSearch(RangeLoader::Request& r) const
{
    const AppCalendar& cal = calendar();
    const Instant today = cal.startOfDay(m_clock());
    // From one year back to two years ahead of today, whatever the view shows: on 10 March 2025
    // that is 10 March 2024 to 10 March 2027.
    r.search = TimeRange{cal.add(CalUnit::Year, -1, today), cal.add(CalUnit::Year, 2, today)};
}

// With rangeOnly set, just the shown period has changed, so mini-month dots and agenda are
// requested again only if their first day differs from the loaded one. Without it, both are always
// refreshed.
void AppModel::reloadEvents(bool rangeOnly)
{
    // Without calendar access the loader is emptied, so no events from before remain on show.
    if (m_access != AccessState::Granted) {
        m_loader.clear();
        return;
    }
    PerfMark mark;
    const TimeRange range = visibleRange();
    // Makes any year load still in flight outdated. It has to come before loadYearInBackground,
    // which reads the token for its own result.
    m_loader.nextToken();
    const bool yearInBackground = viewMode() == ViewMode::Year && asyncYearLoad();
    RangeLoader::Request r = loadRequest();
    r.periodOnly = rangeOnly;
    if (yearInBackground)
        r.eventsElsewhere = true;
    else
        r.events = range;
    if (!rangeOnly || miniDotsStart() != std::optional<Instant>(miniDays().first()))
        requestMiniDots(r);
    if (!rangeOnly || agendaLoadedStart() != std::optional<Instant>(agendaStart()))
        requestAgenda(r);
    r.countYear = true;
    if (viewMode() == ViewMode::Year)
        r.yearRange = range;
    // The search range depends on today and not on the shown period, so a change of period leaves
    // the results alone.
    if (!rangeOnly && !trimmedTitle(searchText()).isEmpty())
        requestSearch(r);
    m_loader.load(source(), r);
    mark.lap(L(QStringLiteral("events %@ %@件"), ViewModes::rawValue(viewMode()), QString::number(events().size())));
    if (yearInBackground)
        loadYearInBackground(range);
}

void AppModel::loadYearInBackground(const TimeRange& range)
{
    // Everything the task needs is taken here, on the main thread; the task touches no model state.
    const int token = m_loader.token();
    const QSet<QString> ids = visibleCalendarIDs();
    const RangeLoader::Filter filter = loadFilter();
    // The copy of this shared pointer in the task keeps the source alive until the query ends,
    // even if the model is gone by then.
    const std::shared_ptr<EventSource> base = watchedSource().sharedBase();
    const QPointer<AppModel> self(this);
    QThreadPool::globalInstance()->start([=] {
        PerfMark mark;
        const QList<EventInfo> events = filter.apply(base->events(range.start, range.end, ids));
        mark.lap(L(QStringLiteral("events year（裏） %@件"), QString::number(events.size())));
        // Posts the result to the application object, so the check and the hand-over run on the
        // main thread and not on the pool thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, token, events, range] {
                // Drops the result if the model was destroyed, a newer reload has started or the
                // user has left the year view.
                if (!self || self->m_loader.token() != token || self->viewMode() != ViewMode::Year)
                    return;
                self->m_loader.takeEvents(events, range);
            },
            Qt::QueuedConnection);
    });
}

// Six full weeks, whatever the month: 31 days starting on the last weekday need 6 + 31 = 37 cells,
// more than the 35 of five weeks.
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

// The pin wins even when it is outside the shown range; the anchor counts only while shown. Then
// comes today if shown, and last the first shown day.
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

void AppModel::reloadMiniDots()
{
    if (m_access != AccessState::Granted) {
        setMiniDots({});
        return;
    }
    RangeLoader::Request r = loadRequest();
    requestMiniDots(r);
    m_loader.load(source(), r);
}

void AppModel::reloadAgenda()
{
    // Only the agenda's first day moved (a day chosen or let go): the days it already holds stay.
    RangeLoader::Request r = loadRequest();
    r.periodOnly = true;
    requestAgenda(r);
    m_loader.load(source(), r);
}

void AppModel::reloadYearCounts()
{
    // Outside the year view there is no range to count, and the loader is told so with an empty
    // optional.
    m_loader.countYear(viewMode() == ViewMode::Year ? std::optional(visibleRange()) : std::nullopt);
}

void AppModel::runSearch()
{
    RangeLoader::Request r = loadRequest();
    if (m_access == AccessState::Granted)
        requestSearch(r);
    else
        r.search.reset();
    if (!r.search) {
        setSearchResults({});
        setSearchTruncated(false);
        return;
    }
    m_loader.load(source(), r);
}

void AppModel::minuteTick()
{
    const Instant today = calendar().startOfDay(m_clock());
    // A new day moves everything measured from today, so it needs a full reload. Other ticks, and
    // the first one with no earlier day to compare, only announce a change.
    if (m_lastTickDay && *m_lastTickDay != today)
        reloadEvents(false);
    else
        Q_EMIT willChange();
    m_lastTickDay = today;
}

Color AppModel::color(const EventInfo& event) const
{
    return m_colors.color(event.calendarID);
}

QString AppModel::dayLabel(Instant date, Instant now, const AppCalendar& calendar)
{
    // Only the year of now matters: seen from January 2026, 31 December 2025 is written with its
    // year although it is days away.
    if (calendar.parts(date).year == calendar.parts(now).year)
        return DateText::string(date, QStringLiteral("MM/dd（E）"));
    return DateText::string(date, QStringLiteral("yyyy/MM/dd（E）"));
}
