#pragma once

#include "core/AppCalendar.h"
#include "events/EventInfo.h"
#include "events/eds/IcalHandles.h"

#include <QHash>
#include <QList>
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

/// One stored component read for expansion: its times with their zones resolved and its fields read.
struct Item {
    SharedIcal comp;
    icaltimetype start = icaltime_null_time(); // zone set when zoned
    icaltimetype end = icaltime_null_time();
    icaltimetype rid = icaltime_null_time(); // detached instances only
    bool isDate = false;
    qint64 durationSecs = 0; // timed events
    int durationDays = 0;    // all-day events
    std::vector<icalrecurrencetype> rules;
    std::vector<icaltimetype> rdates;
    QSet<qint64> exdateKeys;
    /// A single rule that steps by whole days (DAILY, or WEEKLY on DTSTART's weekday) is walked here
    /// directly: 0 when the rule needs libical's iterator.
    int stepDays = 0;
    /// The latest start that the rules allow (UNTIL); none when they do not end by date.
    std::optional<Instant> lastStart;
    EventInfo base; // every field but start and end
    /// Start and end of a zoned or UTC time, known without a lock; none for DATE and floating times.
    std::optional<Instant> fixedStart;
    std::optional<Instant> fixedEnd;
};

/// Every stored component of one UID in one calendar: the master and its detached instances.
struct Series {
    QString uid;
    std::optional<Item> master;
    std::map<qint64, Item> detached; // by rid key
    std::shared_ptr<ZoneTable> zones;
};

struct CalendarMirror {
    QHash<QString, std::shared_ptr<const Series>> series;
};

/// The state that events() reads: immutable once published.
struct Snapshot {
    QHash<QString, std::shared_ptr<const CalendarMirror>> calendars;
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
                                         const AppCalendar& local);

/// One occurrence found by expansion.
struct Occurrence {
    EventInfo info;
    icaltimetype rid = icaltime_null_time(); // original start, in the master's zone and form
    const Item* item = nullptr;              // the detached instance or the master
    bool detached = false;
};

/// The occurrences of a series that overlap [from, to]; an event of zero length counts when it lies inside.
std::vector<Occurrence> expand(const Series& s, Instant from, Instant to, const AppCalendar& local);

/// The first occurrence of a series (the single event itself otherwise).
std::optional<EventInfo> firstOf(const Series& s, const AppCalendar& local);
/// Copies of every stored component of a series: the master and its detached instances.
std::vector<Ical> componentsOf(const Series& s);

/// The mirror of every enabled calendar. Written on the main thread, read from any thread.
class Mirror {
public:
    std::shared_ptr<const Snapshot> snapshot() const;
    /// Replaces the series of some UIDs of one calendar at once (none → removed).
    void update(const QString& calendarID, const QHash<QString, std::shared_ptr<const Series>>& changed);
    void setCalendar(const QString& calendarID, QHash<QString, std::shared_ptr<const Series>> all);
    void dropCalendar(const QString& calendarID);
    std::shared_ptr<const Series> series(const QString& calendarID, const QString& uid) const;

    static QList<EventInfo> events(const Snapshot& s, Instant from, Instant to, const QSet<QString>& calendarIDs);

private:
    mutable std::mutex m_lock;
    std::shared_ptr<const Snapshot> m_snapshot = std::make_shared<Snapshot>();
};

} // namespace Eds
