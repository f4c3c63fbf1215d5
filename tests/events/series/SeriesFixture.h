/*
 * Edits are tried against a store that keeps calendars as iCalendar text and can refuse chosen
 * writes. Fixture reads one series and puts its components into that store; a test then picks an
 * occurrence with at(), turns it into a changed draft with draftOf() and has planner() work out
 * the writes. Once these are applied, june() parses the stored texts again and lists what they
 * expand to, so results are judged by what was stored and not by objects still in memory.
 */
#pragma once

// A small store in memory and one series to edit, for the planner's and the writer's tests.

#include "events/SourceError.h"
#include "events/eds/IcalEdit.h"
#include "events/eds/SeriesPlanner.h"
#include "events/eds/SeriesWriter.h"
#include "support/IcsSeries.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace SeriesFixture {

using namespace Eds;

/// Calendars as texts per UID; refuses the write numbered `refuseAt` (1 = the first) and every one after it
/// while `refuseFollowing` is set.
class RefusingStore : public SeriesStore {
public:
    using Key = std::pair<QString, QString>;
    // Keyed by calendar and UID, with one text per stored component. Holding text means that the
    // store shares no libical memory with its callers.
    std::map<Key, QStringList> held;
    // 0 refuses nothing, because the first write is already counted as 1 when it is compared.
    int refuseAt = 0;
    bool refuseFollowing = false;
    // Counts attempts, so refused writes are included.
    int writes = 0;
    std::set<Key> settled;

    // Appends to what the UID already holds instead of replacing it. The check comes first, so a
    // refused write leaves `held` untouched.
    void create(const QString& calendarID, const std::vector<Ical>& comps) override
    {
        check();
        for (const Ical& c : comps)
            held[{calendarID, text(icalcomponent_get_uid(c.get()))}] << textOf(c.get());
    }
    // Replaces everything held under the UID with this one text, so `comp` has to carry all that
    // should remain of the series.
    void modify(const QString& calendarID, const icalcomponent* comp) override
    {
        check();
        held[{calendarID, text(icalcomponent_get_uid(const_cast<icalcomponent*>(comp)))}] = {textOf(comp)};
    }
    void remove(const QString& calendarID, const QString& uid) override
    {
        check();
        held.erase({calendarID, uid});
    }
    // Only records the call: it is not counted as a write and cannot be refused.
    void settle(const QString& calendarID, const QString& uid) override { settled.insert({calendarID, uid}); }

    // Parses the texts afresh, so the caller gets components of its own. An unknown calendar or
    // UID throws std::out_of_range from at().
    std::vector<Ical> components(const QString& calendarID, const QString& uid) const
    {
        std::vector<Ical> out;
        for (const QString& t : held.at({calendarID, uid})) {
            const QByteArray bytes = t.toUtf8();
            out.push_back(Ical(icalparser_parse_string(bytes.constData())));
        }
        return out;
    }

private:
    static QString textOf(const icalcomponent* c)
    {
        // The _r form returns a buffer that the caller must free, so it is held in an IcalText
        // while the text is copied.
        const IcalText t(icalcomponent_as_ical_string_r(const_cast<icalcomponent*>(c)));
        return QString::fromUtf8(t.get());
    }
    // With refuseAt = 2, write 2 throws and write 3 passes; with refuseFollowing set as well,
    // write 3 throws too. The test for refuseAt > 0 keeps refuseFollowing alone from refusing
    // everything.
    void check()
    {
        ++writes;
        if (writes == refuseAt || (refuseFollowing && writes > refuseAt && refuseAt > 0))
            throw StoreError(QStringLiteral("refused write %1").arg(writes));
    }
};

// Ten daily starts from 1 to 10 June at 10:00. The 8th is removed and the 3rd moved to 15:00,
// which leaves nine occurrences.
const char* const kSeries = R"(BEGIN:VCALENDAR
BEGIN:VEVENT
UID:series@test
DTSTAMP:20260101T000000Z
DTSTART;TZID=Asia/Tokyo:20260601T100000
DTEND;TZID=Asia/Tokyo:20260601T110000
RRULE:FREQ=DAILY;COUNT=10
EXDATE;TZID=Asia/Tokyo:20260608T100000
SUMMARY:Daily
END:VEVENT
BEGIN:VEVENT
UID:series@test
DTSTAMP:20260101T000000Z
RECURRENCE-ID;TZID=Asia/Tokyo:20260603T100000
DTSTART;TZID=Asia/Tokyo:20260603T150000
DTEND;TZID=Asia/Tokyo:20260603T160000
SUMMARY:Moved
END:VEVENT
END:VCALENDAR
)";

struct Fixture {
    // Declared first so that the process is in Tokyo before `cal` is built and until the other
    // members are gone.
    ZoneGuard zone{"Asia/Tokyo"};
    AppCalendar cal;
    RefusingStore store;
    std::shared_ptr<const Series> series;
    int uids = 0;

    Fixture()
    {
        const auto all = IcsSeries::read(QString::fromUtf8(kSeries), QStringLiteral("home"), cal);
        series = all.value(QStringLiteral("series@test"));
        // The store starts with the components as the series gives them back, not with the raw
        // text above.
        for (Ical& c : componentsOf(*series))
            store.held[{QStringLiteral("home"), QStringLiteral("series@test")}] << [&] {
                const IcalText t(icalcomponent_as_ical_string_r(c.get()));
                return QString::fromUtf8(t.get());
            }();
    }

    // The planner's id source keeps a pointer to this fixture, which must therefore outlive it.
    // The count runs on across planners: new-1@test, then new-2@test.
    SeriesPlanner planner()
    {
        return SeriesPlanner(cal, [this] { return QStringLiteral("new-%1@test").arg(++uids); });
    }

    // Finds the occurrence that starts at 10:00 on that day of June. Day 3 (moved to 15:00) and
    // day 8 (removed) have none, so they fail the test and return an empty Located.
    Located at(int day)
    {
        const Instant start = cal.date(2026, 6, day, 10);
        for (Occurrence& o : expand(*series, start, start.addSecs(3600), cal)) {
            if (o.info.start == start)
                return Located{QStringLiteral("home"), series->uid, series, std::move(o)};
        }
        ADD_FAILURE() << "no occurrence on day " << day;
        return {};
    }
};

// Changes the title and shifts both ends by half an hour, so 10:00 to 11:00 becomes 10:30 to 11:30
// and the length stays.
inline EventDraft draftOf(const Located& l, const QString& calendarID)
{
    EventDraft d(l.occ.info);
    d.title = QStringLiteral("Changed");
    d.start = l.occ.info.start.addSecs(1800);
    d.end = l.occ.info.end.addSecs(1800);
    d.calendarID = calendarID;
    return d;
}

/// Every occurrence the store holds in June 2026, as "day hh:mm title" in order, read as the mirror reads.
inline QStringList june(const RefusingStore& store, const QString& calendarID, const AppCalendar& cal)
{
    QStringList out;
    for (const auto& [key, texts] : store.held) {
        if (key.first != calendarID)
            continue;
        // The stored texts are bare components, so they are wrapped in a calendar again before
        // they are read.
        const QString ics =
            QStringLiteral("BEGIN:VCALENDAR\n") + texts.join(QString()) + QStringLiteral("END:VCALENDAR\n");
        for (const auto& s : IcsSeries::read(ics, calendarID, cal)) {
            for (const Occurrence& o : expand(*s, cal.date(2026, 6, 1), cal.date(2026, 7, 1), cal)) {
                const DateParts p = cal.parts(o.info.start);
                out << QStringLiteral("%1 %2:%3 %4")
                           .arg(p.day)
                           .arg(p.hour, 2, 10, QLatin1Char('0'))
                           .arg(p.minute, 2, 10, QLatin1Char('0'))
                           .arg(o.info.title);
            }
        }
    }
    // Days are compared as numbers, since as text "10 10:00" would come before "2 10:00". Within a
    // day the padded times sort correctly as text.
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return a.section(QLatin1Char(' '), 0, 0).toInt() < b.section(QLatin1Char(' '), 0, 0).toInt() ||
               (a.section(QLatin1Char(' '), 0, 0).toInt() == b.section(QLatin1Char(' '), 0, 0).toInt() && a < b);
    });
    return out;
}

} // namespace SeriesFixture
