// The mirror's time index: a range read through it gives what expanding every series gives, before and after
// changes, while visiting only the series that can reach the range.

#include "support/IcsSeries.h"
#include "support/ZoneGuard.h"

#include <QDate>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Eds;

namespace {

// Builds one event from the generator's next values. How many it takes depends on the kind drawn,
// so adding or reordering a draw changes every event after it for the same seed.
QString vevent(int i, QRandomGenerator& rng)
{
    const QDate day = QDate(2026, 1, 1).addDays(int(rng.bounded(365)));
    const QString date = day.toString(QStringLiteral("yyyyMMdd"));
    QString e = QStringLiteral("BEGIN:VEVENT\nUID:e%1@index\nDTSTAMP:20260101T000000Z\nSUMMARY:E%1\n").arg(i);
    const int kind = int(rng.bounded(10));
    if (kind == 0) {
        // DTEND is exclusive for dates, so the event covers one to four days.
        e += QStringLiteral("DTSTART;VALUE=DATE:%1\nDTEND;VALUE=DATE:%2\n")
                 .arg(date, day.addDays(1 + int(rng.bounded(4))).toString(QStringLiteral("yyyyMMdd")));
    } else if (kind == 1) {
        e += QStringLiteral("DTSTART:%1T090000\nDTEND:%1T100000\n").arg(date); // floating
    } else {
        // Kinds 2 to 9 get here: odd ones are in London, even ones in Tokyo, both different from
        // the zone the test reads in.
        const char* zone = kind % 2 ? "Europe/London" : "Asia/Tokyo";
        e += QStringLiteral("DTSTART;TZID=%1:%2T%30000\nDTEND;TZID=%1:%2T%4000000\n")
                 .arg(QLatin1String(zone), date)
                 .arg(8 + int(rng.bounded(10)), 2, 10, QLatin1Char('0'))
                 .arg(18 + int(rng.bounded(5)), 2, 10, QLatin1Char('0'));
    }
    // Four of the twelve values give a rule; the others leave a single event.
    switch (rng.bounded(12)) {
    case 0:
        e += QStringLiteral("RRULE:FREQ=WEEKLY;COUNT=%1\n").arg(2 + rng.bounded(12));
        break;
    case 1:
        // The offset can be 0, in which case the rule ends on the day it starts.
        e += QStringLiteral("RRULE:FREQ=WEEKLY;UNTIL=%1T235959Z\n")
                 .arg(day.addDays(int(rng.bounded(120))).toString(QStringLiteral("yyyyMMdd")));
        break;
    case 2:
        // No COUNT or UNTIL, so this series reaches every later range.
        e += QStringLiteral("RRULE:FREQ=MONTHLY;BYDAY=-1FR\n");
        break;
    case 3:
        e += QStringLiteral("RRULE:FREQ=DAILY;INTERVAL=3;COUNT=5\n");
        break;
    default:
        break;
    }
    return e + QStringLiteral("END:VEVENT\n");
}

// One generator runs through all events, so the same count and seed give the same text, with UIDs
// e0@index up to count - 1.
QString calendarText(int count, quint32 seed)
{
    QRandomGenerator rng(seed);
    QString ics = QStringLiteral("BEGIN:VCALENDAR\n");
    for (int i = 0; i < count; ++i)
        ics += vevent(i, rng);
    return ics + QStringLiteral("END:VCALENDAR\n");
}

// Sorted because the index and the plain loop may come upon the series in different orders.
QStringList keys(QList<EventInfo> list)
{
    QStringList out;
    for (const EventInfo& e : list)
        out << e.id();
    std::sort(out.begin(), out.end());
    return out;
}

// The reference result: it expands every series of the calendar without asking the index which
// ones matter.
QStringList expandedByHand(const CalendarMirror& cal, Instant from, Instant to)
{
    QList<EventInfo> all;
    for (const auto& s : cal.series) {
        for (Occurrence& o : expand(*s, from, to, AppCalendar()))
            all << o.info;
    }
    return keys(all);
}

} // namespace

TEST(SeriesIndex, RangeReadsMatchExpandingEverySeries)
{
    const ZoneGuard zone("America/New_York");
    const AppCalendar cal;
    const QString id = QStringLiteral("c");
    Mirror mirror;
    mirror.setCalendar(id, IcsSeries::read(calendarText(1500, 7), id, cal, false));

    // The generator restarts from 11 in each call, so all three stages read the same 40 ranges and
    // differ only in what the mirror holds.
    auto check = [&](const char* when) {
        // Taken anew each time to see the latest update, and kept in a variable because `m` refers
        // into it.
        const auto snap = mirror.snapshot();
        const CalendarMirror& m = *snap->calendars.value(id);
        QRandomGenerator rng(11);
        for (int i = 0; i < 40; ++i) {
            // Starts lie 0 to 419 days after 1 December 2025 and ranges last 1 to 40 days. Days
            // are counted as 86400 seconds, so in summer time a range starts at 01:00 in New York
            // instead of midnight.
            const Instant from = cal.date(2025, 12, 1).addSecs(double(rng.bounded(420)) * 86400.0);
            const Instant to = from.addSecs(double(1 + rng.bounded(40)) * 86400.0);
            SCOPED_TRACE(std::string(when) + ", range " + std::to_string(i));
            EXPECT_EQ(keys(Mirror::events(*snap, from, to, {id})), expandedByHand(m, from, to));
        }
    };
    check("as filled");

    // Changes file the series again: moved, removed and new ones.
    const auto moved = IcsSeries::read(calendarText(40, 99), id, cal, false);
    // UIDs e0 to e39 are already filed from the first fill, so their new versions must displace
    // the old times in the index. A null series stands for a removal.
    QHash<QString, std::shared_ptr<const Series>> changed = moved;
    changed.insert(QStringLiteral("e100@index"), nullptr);
    changed.insert(QStringLiteral("e200@index"), nullptr);
    mirror.update(id, changed);
    check("after a few changes");
    // This text names e0 to e299, among them the e100 and e200 that were just removed.
    mirror.update(id, IcsSeries::read(calendarText(300, 5), id, cal, false));
    check("after many changes");
}

// Counts the series handed to the visitor, not occurrences: a right answer found by going through
// the whole calendar would fail here.
TEST(SeriesIndex, AWeekVisitsOnlyTheSeriesThatReachIt)
{
    const ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal;
    // A year of single events, one a day at noon, and one endless series.
    QString ics = QStringLiteral("BEGIN:VCALENDAR\n");
    // 03:00Z is noon in Tokyo, far from the day boundaries, so each event belongs clearly to one
    // day.
    for (int d = 0; d < 365; ++d) {
        const QString date = QDate(2026, 1, 1).addDays(d).toString(QStringLiteral("yyyyMMdd"));
        ics += QStringLiteral("BEGIN:VEVENT\nUID:d%1\nDTSTART:%2T030000Z\nDTEND:%2T040000Z\nEND:VEVENT\n")
                   .arg(d)
                   .arg(date);
    }
    // Starts more than a year before the week that is read, so it is found only if the index knows
    // that it has no end.
    ics += QStringLiteral("BEGIN:VEVENT\nUID:weekly\nDTSTART:20250105T030000Z\nDTEND:20250105T040000Z\n"
                          "RRULE:FREQ=WEEKLY\nEND:VEVENT\nEND:VCALENDAR\n");
    SeriesIndex index;
    index.build(IcsSeries::read(ics, QStringLiteral("c"), cal));
    int visited = 0;
    index.visit(cal.date(2026, 6, 1), cal.date(2026, 6, 8), [&](const Series&) { ++visited; });
    // Seven days, the slack of two days on either side, and the endless series.
    EXPECT_LE(visited, 7 + 4 + 1);
    // The upper bound alone would also hold for an index that visits nothing. The week's seven
    // events and the endless series have to be among those visited.
    EXPECT_GE(visited, 7 + 1);
}
