/*
 * Checks how the events of a day are placed on a time grid and how they are sorted into days, and
 * what ids and titles day items carry. Each test fixes a time zone first, builds a calendar and
 * events in it, and compares the result with minutes or ids worked out by hand. Grid minutes are
 * elapsed time since the start of the day, which differs from the clock on days when it changes.
 * The zones are chosen for days of 23, 24 and 25 hours and for a day that has no midnight.
 */
#include "views/timegrid/DayLayout.h"
#include "views/DayItem.h"
#include "views/DayItems.h"

#include "ViewFixtures.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

namespace {

// The expected slot: minutes from the start of the day, the column counted from 0, and the number
// of columns its cluster shares.
struct Placed {
    const char* id;
    int start;
    int end;
    int column;
    int columns;
};

// Minutes on 2026-06-10 (Tokyo); `endDay` lets an event run into later days.
struct Ev {
    const char* id;
    // Counted from midnight of the base day, and free to leave it: -120 is 22:00 on the day
    // before, 1460 is 00:20 on the day after.
    int startMin;
    int endMin;
};

struct PlaceCase {
    const char* name;
    std::vector<Ev> events;
    int dayOffset; // which day's column, from 2026-06-10
    // In the order in which the slots have to come back, so this checks the sorting as well.
    std::vector<Placed> expected;
};

} // namespace

TEST(DayLayout, PlacesEventsInClustersAndColumns)
{
    // Comes before the calendar and the dates, so that they are worked out in this zone.
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    const Instant base = cal.date(2026, 6, 10);
    // In the chain, b (630-720) overlaps both a and c, which ties all three into one cluster. a
    // ends at 660 just as c starts, so c takes over column 0 and two columns are enough. The late
    // event keeps only 1430-1440 on its first day. Ten minutes are below the minimum of 15, and
    // there is no room after 1440, so its start moves back to 1425. On the next day it covers
    // 0-20.
    const PlaceCase cases[] = {
        {"touching events are separate clusters",
         {{"a", 600, 660}, {"b", 660, 720}},
         0,
         {{"a", 600, 660, 0, 1}, {"b", 660, 720, 0, 1}}},
        {"a chain of overlaps is one cluster and reuses a freed column",
         {{"a", 600, 660}, {"b", 630, 720}, {"c", 660, 690}},
         0,
         {{"a", 600, 660, 0, 2}, {"b", 630, 720, 1, 2}, {"c", 660, 690, 0, 2}}},
        {"equal starts: the longer comes first",
         {{"short", 540, 570}, {"long", 540, 600}},
         0,
         {{"long", 540, 600, 0, 2}, {"short", 540, 570, 1, 2}}},
        {"five-minute events are stretched to 15 minutes and overlap",
         {{"a", 600, 605}, {"b", 610, 615}},
         0,
         {{"a", 600, 615, 0, 2}, {"b", 610, 625, 1, 2}}},
        {"an event past midnight ends at 1440 in its first column",
         {{"late", 1430, 1460}},
         0,
         {{"late", 1425, 1440, 0, 1}}},
        {"and starts at 0 in the next", {{"late", 1430, 1460}}, 1, {{"late", 0, 20, 0, 1}}},
        {"an event over three days fills the middle day",
         {{"long", 1320, 2 * 1440 + 120}},
         1,
         {{"long", 0, 1440, 0, 1}}},
        {"a zero-length event at midnight is on its day", {{"zero", 1440, 1440}}, 1, {{"zero", 0, 15, 0, 1}}},
        {"but not on the day before", {{"zero", 1440, 1440}}, 0, {}},
        {"a zero-length event at 9:00", {{"nine", 540, 540}}, 0, {{"nine", 540, 555, 0, 1}}},
        {"events of other days are left out", {{"prev", -120, -60}, {"next", 1500, 1560}}, 0, {}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        QList<EventInfo> events;
        // The minutes are added as elapsed time. Tokyo does not change its clocks, so they equal
        // the time on the clock here.
        for (const Ev& e : c.events)
            events.append(fx::event(QString::fromLatin1(e.id),
                                    base.addMs(qint64(e.startMin) * 60000),
                                    base.addMs(qint64(e.endMin) * 60000)));
        // Only the day being laid out moves; the events stay tied to the base day. That is how one
        // event can be checked on two days.
        const auto slots = DayLayout::place(events, cal.add(CalUnit::Day, c.dayOffset, base), cal);
        // The loop reads the slots by position, so a wrong count has to stop the test first.
        ASSERT_EQ(slots.size(), qsizetype(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const Placed& p = c.expected[i];
            EXPECT_EQ(slots[i].event.eventID, QString::fromLatin1(p.id)) << i;
            EXPECT_EQ(slots[i].startMinute, p.start) << p.id;
            EXPECT_EQ(slots[i].endMinute, p.end) << p.id;
            EXPECT_EQ(slots[i].column, p.column) << p.id;
            EXPECT_EQ(slots[i].columns, p.columns) << p.id;
        }
    }
}

TEST(DayLayout, DaylightSavingDaysOfNewYorkKeepEveryEventOnTheGrid)
{
    ZoneGuard zone("America/New_York");
    const AppCalendar cal(1);
    // The h and mi fields are clock times; start and end are elapsed minutes on the grid. An hour
    // of 24 means the midnight that ends the day.
    struct Case {
        const char* name;
        int m, d, h1, mi1, h2, mi2;
        int start, end;
    };
    // On the short day 23:00 comes after 22 hours, at 1320. On the long day it comes after 24
    // hours, at 1440, where the grid already ends, so the slot is pulled back to 1425-1440. The
    // hour before it still fits: 22:00 is 23 * 60 = 1380.
    const Case cases[] = {
        // 8 March 2026 has 23 hours: 3:00 is 120 elapsed minutes after midnight.
        {"after spring forward", 3, 8, 3, 0, 4, 0, 120, 180},
        {"before spring forward", 3, 8, 1, 0, 1, 30, 60, 90},
        {"last hour of the short day", 3, 8, 23, 0, 23, 30, 1320, 1350},
        // 1 November 2026 has 25 hours: 23:00 is 1440 elapsed minutes after midnight.
        {"after fall back", 11, 1, 3, 0, 4, 0, 240, 300},
        {"extra hour: 23:00-23:30", 11, 1, 23, 0, 23, 30, 1425, 1440},
        {"extra hour: 23:55-24:00", 11, 1, 23, 55, 24, 0, 1425, 1440},
        {"22:00-23:00 of the long day", 11, 1, 22, 0, 23, 0, 1380, 1440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EventInfo e = fx::timed(cal, QStringLiteral("e"), 2026, c.m, c.d, c.h1, c.mi1, c.h2, c.mi2);
        const auto slots = DayLayout::place({e}, cal.date(2026, c.m, c.d), cal);
        ASSERT_EQ(slots.size(), 1);
        EXPECT_EQ(slots[0].startMinute, c.start);
        EXPECT_EQ(slots[0].endMinute, c.end);
        // These limits hold whatever the row expects: a slot starts early enough for 15 minutes to
        // fit, lasts at least that long and does not pass the end of the grid.
        EXPECT_LE(slots[0].startMinute, DayLayout::kLastStartMinute);
        EXPECT_GE(slots[0].endMinute, slots[0].startMinute + 15);
        EXPECT_LE(slots[0].endMinute, 1440);
    }
}

TEST(DayLayout, DayThatStartsAtOneEndsAtTheNextMidnight)
{
    // Santiago skips midnight on 6 September 2026: the day runs from 01:00 to 00:00 on the 7th, 23 hours.
    ZoneGuard zone("America/Santiago");
    const AppCalendar cal(1);
    // Adding 24 hours to the start at 01:00 would reach 01:00 on the 7th and let in the event at
    // 00:15. The day has to end where the next one starts.
    const QList<EventInfo> events = {fx::timed(cal, "late", 2026, 9, 6, 23, 0, 23, 30),
                                     fx::event("nextDay", cal.date(2026, 9, 7, 0, 15), cal.date(2026, 9, 7, 0, 45))};
    const auto slots = DayLayout::place(events, cal.date(2026, 9, 6), cal);
    ASSERT_EQ(slots.size(), 1);
    EXPECT_EQ(slots[0].event.eventID, "late");
    // 23:00 is 22 hours after the day's start at 01:00, so 22 * 60 = 1320.
    EXPECT_EQ(slots[0].startMinute, 1320);
    EXPECT_EQ(slots[0].endMinute, 1350);
}

TEST(DayItems, TimedByDayKeysEventsByTheirStartDay)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    QList<Instant> days;
    for (int d = 10; d <= 12; ++d)
        days.append(cal.date(2026, 6, d));
    // "ten" stands before "nine" on purpose, to show that each day is sorted. Ending exactly at
    // midnight keeps an event on its day, while running past it takes it out, as does being
    // all-day. "after" starts at the very moment the range ends and is already outside.
    const QList<EventInfo> events = {
        fx::timed(cal, "ten", 2026, 6, 10, 10, 0, 11, 0),
        fx::timed(cal, "nine", 2026, 6, 10, 9, 0, 10, 0),
        fx::timed(cal, "toMidnight", 2026, 6, 10, 23, 0, 24, 0),
        fx::timed(cal, "crossing", 2026, 6, 11, 23, 0, 25, 0), // a month bar
        fx::allDay(cal, "allday", 2026, 6, 11, 1),
        fx::timed(cal, "zeroMidnight", 2026, 6, 11, 0, 0, 0, 0),
        fx::timed(cal, "zeroNine", 2026, 6, 12, 9, 0, 9, 0),
        fx::timed(cal, "before", 2026, 6, 9, 9, 0, 10, 0),
        fx::timed(cal, "after", 2026, 6, 13, 0, 0, 1, 0),
    };
    const auto byDay = DayItems::timedByDay(days, events, cal);
    // Joins the ids in stored order, so a wrong order fails the test. A day without an entry gives
    // an empty string.
    auto ids = [&](int d) {
        QStringList out;
        for (const EventInfo& e : byDay.value(cal.date(2026, 6, d)))
            out.append(e.eventID);
        return out.join(',');
    };
    EXPECT_EQ(ids(10), "nine,ten,toMidnight");
    EXPECT_EQ(ids(11), "zeroMidnight");
    EXPECT_EQ(ids(12), "zeroNine");
    // Three keys for three days: the events of the 9th and the 13th must not add days that were
    // not asked for.
    EXPECT_EQ(byDay.size(), 3);
    // An empty list has no first or last day to form a range from, so the result is empty.
    EXPECT_TRUE(DayItems::timedByDay({}, events, cal).isEmpty());
}

TEST(DayItems, TimedByDayEndsAtTheDayAfterTheLast)
{
    // 6 September 2026 starts at 01:00 in Santiago; the range ends at 00:00 on the 7th.
    ZoneGuard zone("America/Santiago");
    const AppCalendar cal(1);
    const QList<EventInfo> events = {fx::timed(cal, "late", 2026, 9, 6, 23, 0, 23, 30),
                                     fx::event("nextDay", cal.date(2026, 9, 7, 0, 15), cal.date(2026, 9, 7, 0, 45))};
    // With a single day, the end of the range comes from the calendar's next day and not from
    // adding 24 hours, which would take in the event at 00:15 on the 7th.
    const auto byDay = DayItems::timedByDay({cal.date(2026, 9, 6)}, events, cal);
    EXPECT_EQ(byDay.keys(), QList<Instant>{cal.date(2026, 9, 6)});
}

TEST(DayItem, IdsAndTitles)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    const EventInfo e = fx::timed(cal, "ev", 2026, 6, 10, 9, 0, 10, 0);
    const DayItem ev = DayItem::fromEvent(e);
    // The prefixes "e:" and "t:" keep an event and a task apart in one list even if their own ids
    // are equal.
    EXPECT_EQ(ev.id(), "e:" + e.id());
    EXPECT_EQ(ev.title(), "ev");
    EXPECT_FALSE(ev.isTask());
    const DayItem t = DayItem::fromTask(fx::task("t1", std::nullopt, "買い物"));
    EXPECT_EQ(t.id(), "t:t1");
    // A task's title is marked as a task in front; an event's title stays as it is.
    EXPECT_EQ(t.title(), QString::fromUtf8("タスク: 買い物"));
    EXPECT_TRUE(t.isTask());
}
