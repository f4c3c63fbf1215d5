#pragma once

#include "core/AppCalendar.h"
#include "events/EventInfo.h"
#include "events/eds/IcalChoices.h"
#include "events/eds/IcalHandles.h"

#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Eds {

/// libical fills the transition tables of its zones lazily and not every build guards that, so every
/// conversion through a zone, and every recurrence walk (its UNTIL test converts), holds this lock.
std::mutex& zoneLock();

/// Zones read from a calendar (copies of its VTIMEZONEs); kept alive by every mirrored item that uses one.
class ZoneTable {
public:
    /// The zone of a TZID: libical's built-in one when it knows the id, else one taken from `fetch` and kept.
    icaltimezone* resolve(const char* tzid, const std::function<IcalZone(const char*)>& fetch);

private:
    std::map<std::string, IcalZone> m_owned;
    std::map<std::string, icaltimezone*> m_known;
};

struct Series;

/// The texts of a stored component that few events have, kept apart so that the many without them stay small.
struct ItemNotes {
    std::optional<QString> notes;
    std::optional<QString> url;
};

/// The fields of a stored component that each of its occurrences shows. The ids and the repetition are the
/// series', read through `series` (set once the series holds the item), so that they are held once per series.
struct ItemFields {
    const Series* series = nullptr;
    QString title;
    QString location;
    std::unique_ptr<const ItemNotes> more; // none when the component has neither notes nor a URL
    qint64 createdMs = 0;
    int alarmMinutes = 0;
    bool hasLocation = false;
    bool hasCreated = false;
    bool hasAlarm = false;
    bool busy = true;
    bool isAllDay = false;

    /// The occurrence from `start` to `end` as the views see it.
    EventInfo info(Instant start = {}, Instant end = {}) const;
    operator EventInfo() const { return info(); }
};

/// What a repeating master holds beyond a single event: its extra dates, exceptions and the shortcuts of its walk.
struct Recurrence {
    std::vector<icaltimetype> rdates;
    QSet<qint64> exdateKeys;
    /// A single rule that steps by whole days (DAILY, or WEEKLY on DTSTART's weekday) is walked here
    /// directly: 0 when the rule needs libical's iterator.
    int stepDays = 0;
    /// The COUNT and UNTIL of that rule: series kept without their components drop the rule itself (a rule
    /// takes almost 3 KB) once it is known to step by days.
    int stepCount = 0;
    icaltimetype stepUntil = icaltime_null_time();
    /// The latest start that the rules allow (UNTIL); none when they do not end by date.
    std::optional<Instant> lastStart;
    /// The repetition that every occurrence of the series shows (read before a dropped rule went).
    bool isRecurring = false;
    IcalChoices::ReadRepeat shown;
};

/// A stored time in less room than libical's own, which an item keeps (a calendar's items are many). It reads
/// and converts like an icaltimetype, under libical's own member names, so that it stands in for one.
struct StoredTime {
    const icaltimezone* zone = nullptr;
    int year = 0;
    qint16 month = 0;
    qint16 day = 0;
    qint16 hour = 0;
    qint16 minute = 0;
    qint16 second = 0;
    qint8 is_date = 0;
    qint8 is_daylight = 0;

    StoredTime() = default;
    StoredTime(const icaltimetype& t);
    operator icaltimetype() const;
};

/// The RRULEs of an item. Most items have none and hold no room for them.
class RuleList {
public:
    using Rules = std::vector<icalrecurrencetype>;

    bool empty() const { return !m_rules || m_rules->empty(); }
    size_t size() const { return m_rules ? m_rules->size() : 0; }
    const icalrecurrencetype& front() const { return m_rules->front(); }
    Rules::const_iterator begin() const { return rules().begin(); }
    Rules::const_iterator end() const { return rules().end(); }
    void push_back(const icalrecurrencetype& rule);
    /// Drops the rules and their room.
    void clear() { m_rules.reset(); }
    operator const Rules&() const { return rules(); }

private:
    const Rules& rules() const;

    std::unique_ptr<Rules> m_rules;
};

/// One stored component read for expansion: its times with their zones resolved and its fields read.
struct Item {
    SharedIcal comp;         // kept only when the series was read with its components
    StoredTime start;        // zone set when zoned
    StoredTime rid;          // detached instances only
    qint64 durationSecs = 0; // timed events
    /// Start of a zoned or UTC time in ms, known without a lock (`isFixed`); DATE and floating times have none.
    qint64 fixedStartMs = 0;
    int durationDays = 0; // all-day events
    bool isDate = false;
    /// Whether the item has rules or extra dates; `recurrence` is set exactly then.
    bool repeats = false;
    bool isFixed = false;
    RuleList rules;
    std::unique_ptr<const Recurrence> recurrence;
    ItemFields base; // every field but start and end

    Instant fixedStart() const { return Instant::fromMs(fixedStartMs); }
    /// The end that goes with `fixedStart`.
    Instant fixedEnd() const { return Instant::fromMs(fixedStartMs + durationSecs * 1000); }
};

/// The detached instances of a series by rid key. Most series have none: the map is made on the first one.
class DetachedItems {
public:
    using Map = std::map<qint64, Item>;

    bool empty() const { return !m_items || m_items->empty(); }
    size_t size() const { return m_items ? m_items->size() : 0; }
    size_t count(qint64 key) const { return m_items ? m_items->count(key) : 0; }
    Map::const_iterator begin() const { return items().begin(); }
    Map::const_iterator end() const { return items().end(); }
    Item& operator[](qint64 key)
    {
        if (!m_items)
            m_items = std::make_unique<Map>();
        return (*m_items)[key];
    }

private:
    const Map& items() const;

    std::unique_ptr<Map> m_items;
};

/// Every stored component of one UID in one calendar: the master and its detached instances. Its items point
/// back at it, so it is made in place and never copied.
struct Series {
    Series() = default;
    Series(const Series&) = delete;
    Series& operator=(const Series&) = delete;

    QString uid;
    QString eventID;
    QString calendarID;
    std::optional<Item> master;
    DetachedItems detached;
    std::shared_ptr<ZoneTable> zones;
    /// No occurrence of the series starts before `reachFrom` or ends after `reachTo` in any zone of the user's
    /// (the time index's bounds; reachTo is the latest instant for series without an end).
    Instant reachFrom;
    Instant reachTo;
    /// Whether every item keeps its stored component (what a write starts from). The mirror keeps them only
    /// for UIDs read one by one: a calendar's thousands of events would cost a component each.
    bool hasComponents = true;
};

/// The instant of a stored time: DATE values and floating times on `local`'s calendar, zoned ones by their zone.
/// Callers hold zoneLock().
Instant toInstant(const icaltimetype& t, const AppCalendar& local);
/// The wall time of an instant in a zone, carrying that zone. Callers hold zoneLock().
icaltimetype wallTime(qint64 secs, const icaltimezone* zone);
/// A key that names an occurrence by its original start, equal for the same instant in any zone.
/// Callers hold zoneLock().
qint64 ridKey(const icaltimetype& t);
/// A time read from a property, with the zone of its TZID resolved.
icaltimetype
readTime(icalproperty* p, icaltimetype value, ZoneTable& zones, const std::function<IcalZone(const char*)>& fetch);

/// Reads the components of one UID into a series. `calendarID` and `eventID` are put into every occurrence.
std::shared_ptr<const Series> makeSeries(const QString& uid,
                                         std::vector<Ical> comps,
                                         const QString& calendarID,
                                         const QString& eventID,
                                         const std::shared_ptr<ZoneTable>& zones,
                                         const std::function<IcalZone(const char*)>& fetch,
                                         const AppCalendar& local,
                                         bool keepComponents = true);

/// Copies of every stored component of a series: the master and its detached instances (none when the series
/// was read without them).
std::vector<Ical> componentsOf(const Series& s);

/// Seconds since 1970 of a zoned or UTC time.
qint64 utcSecs(const icaltimetype& t);
/// A time without a zone that is not UTC: read on the user's calendar.
bool isFloating(const icaltimetype& t);
/// Seconds of a wall time read as if it were UTC: differences of two floating times.
qint64 wallSecs(const icaltimetype& t);
qint64 floorDiv(qint64 a, qint64 b);
/// The Julian day of a time's date.
int julian(const icaltimetype& t);

} // namespace Eds
