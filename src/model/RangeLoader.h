#pragma once

#include "core/AppCalendar.h"
#include "core/Color.h"
#include "core/Period.h"
#include "events/CalInfo.h"
#include "events/EventInfo.h"
#include "events/EventSource.h"
#include "model/AgendaDay.h"
#include "model/ChangeBatch.h"
#include "model/RangeRead.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

/// What the calendar pane has loaded: the events of the visible range, the mini month's dots, the agenda's
/// days, the year's counts and the search with its results. One `load` reads the source once for everything
/// its request names and sends one `changed` naming what changed.
class RangeLoader : public QObject {
    Q_OBJECT

public:
    enum class Field {
        Events = 1 << 0,
        MiniDots = 1 << 1,
        AgendaDays = 1 << 2,
        YearCounts = 1 << 3,
        SearchText = 1 << 4,
        SearchResults = 1 << 5,
        SearchTruncated = 1 << 6,
    };
    Q_DECLARE_FLAGS(Fields, Field)

    /// The days the agenda covers.
    static constexpr int agendaDayCount = 60;

    /// Which of the listed events are shown: hidden ones left out (none when hidden events are shown), and
    /// duplicates merged by calendar rank when the preference asks for it.
    struct Filter {
        QMap<QString, double> hidden;
        std::optional<QHash<QString, int>> mergeRank;
        QSet<QString> readOnly;
        QList<EventInfo> apply(QList<EventInfo> events) const;
        bool operator==(const Filter&) const = default;

    private:
        QList<EventInfo> mergeAllDay(QList<EventInfo> events) const;
    };
    /// One reload: each part set is loaded, from one read; the others keep what they have.
    struct Request {
        /// The calendars the pane shows.
        QSet<QString> calendarIDs;
        Filter filter;
        /// The visible range, unless it loads elsewhere (the year view's background load).
        std::optional<TimeRange> events;
        /// The visible range loads elsewhere: the events are emptied until it arrives.
        bool eventsElsewhere = false;
        /// The mini month's days.
        std::optional<TimeRange> miniDots;
        /// The calendars' colours for the dots; unknown calendars are gray.
        QHash<QString, Color> colors;
        /// The agenda's first day, and whether that day heads the agenda also when empty.
        std::optional<Instant> agendaStart;
        bool keepFirstAgendaDay = false;
        /// Counts the year view's days anew from the events loaded: over `yearRange`, or none outside the year view.
        bool countYear = false;
        std::optional<TimeRange> yearRange;
        /// Runs the search text over this range, in the calendars it names among these.
        std::optional<TimeRange> search;
        QList<CalInfo> calendars;
        /// Only the shown days moved since the last load (paging, a day chosen): the store, the calendars and the
        /// filter are as they were, so what the last loads read may serve again and only new days are read.
        bool periodOnly = false;
    };

    explicit RangeLoader(std::function<const AppCalendar&()> calendar, QObject* parent = nullptr);

    const QList<EventInfo>& events() const { return m_events; }
    const QMap<Instant, QList<Color>>& miniDots() const { return m_miniDots; }
    const QList<AgendaDay>& agendaDays() const { return m_agendaDays; }
    const QMap<Instant, int>& yearCounts() const { return m_yearCounts; }
    const QString& searchText() const { return m_searchText; }
    const QList<EventInfo>& searchResults() const { return m_searchResults; }
    bool searchTruncated() const { return m_searchTruncated; }
    /// The first day of the mini month and of the agenda when they were last loaded.
    std::optional<Instant> miniDotsStart() const { return m_miniDotsStart; }
    std::optional<Instant> agendaLoadedStart() const { return m_agendaLoadedStart; }
    /// Whether the mini month's dots were loaded for the days, calendars, colours and filter the request names.
    bool holdsMiniDots(const Request& request) const;

    void setEvents(const QList<EventInfo>& events);
    void setMiniDots(const QMap<Instant, QList<Color>>& dots);
    void setAgendaDays(const QList<AgendaDay>& days);
    void setYearCounts(const QMap<Instant, int>& counts);
    void setSearchText(const QString& text);
    void setSearchResults(const QList<EventInfo>& results);
    void setSearchTruncated(bool truncated);

    /// Loads what the request names from one read of the source.
    void load(EventSource& source, const Request& request);
    /// Reads the days the agenda takes in on the next page forward, so that the page finds them read. It is due
    /// (`readAheadDue`) a moment after a load that moved the agenda, once the window has shown that load.
    void readAhead(EventSource& source);
    /// Events loaded elsewhere (the year view's background load), with the year's counts over `yearRange`.
    void takeEvents(const QList<EventInfo>& events, const TimeRange& yearRange);
    /// Nothing loaded: without access the events, dots and agenda are empty.
    void clear();
    /// The year view's counts over the loaded events: over `range`, or none outside the year view.
    void countYear(const std::optional<TimeRange>& range);
    /// Counts a new reload; a background load that finishes under an older count is stale.
    int nextToken() { return ++m_token; }
    int token() const { return m_token; }

Q_SIGNALS:
    void changed(RangeLoader::Fields fields);
    void readAheadDue();

private:
    /// What the agenda's days were last built from.
    struct AgendaBasis {
        TimeRange range;
        QSet<QString> calendarIDs;
        Filter filter;
    };
    /// What the mini month's dots were last built from.
    struct MiniBasis {
        TimeRange range;
        QSet<QString> calendarIDs;
        QHash<QString, Color> colors;
        Filter filter;
        bool operator==(const MiniBasis&) const = default;
    };
    /// How one load reads: the wants that go to the source, and which parts come from what is kept.
    struct Plan;
    Plan plan(const Request& request, const std::optional<TimeRange>& agenda, bool reuse) const;
    void loadAgenda(const Request& request, const TimeRange& agenda, const Plan& plan, const QList<EventInfo>& fresh);
    void loadMiniDots(const Request& request, const QList<EventInfo>& events);
    void keepWindow(QList<RangeRead::Listing> listings, const RangeRead::Want& visible);
    /// The kept listing that holds the want, if one does.
    const RangeRead::Listing* keptCovering(const RangeRead::Want& want) const;

    using Batch = ChangeBatch<Fields>;
    auto operation()
    {
        return Batch::Scope(m_batch, [this](Fields fields) { Q_EMIT changed(fields); });
    }

    std::function<const AppCalendar&()> m_calendar;
    Batch m_batch;
    QList<EventInfo> m_events;
    QMap<Instant, QList<Color>> m_miniDots;
    QList<AgendaDay> m_agendaDays;
    QMap<Instant, int> m_yearCounts;
    QString m_searchText;
    QList<EventInfo> m_searchResults;
    bool m_searchTruncated = false;
    std::optional<Instant> m_miniDotsStart;
    std::optional<Instant> m_agendaLoadedStart;
    std::optional<AgendaBasis> m_agendaBasis;
    std::optional<MiniBasis> m_miniBasis;
    /// The last listing that held the visible range, while only the period moves.
    std::optional<RangeRead::Listing> m_window;
    /// The days after the agenda's, read ahead while only the period moves.
    std::optional<RangeRead::Listing> m_ahead;
    QTimer m_aheadTimer;
    int m_token = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RangeLoader::Fields)
