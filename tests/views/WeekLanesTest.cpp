/*
 * Checks how events and tasks become bars over a row of days: which events qualify, and which
 * columns and lane a bar gets. The layout tests build a row of day starts with week(), hand it to
 * WeekLanes::layout() with events, tasks and options, and compare the result in order through
 * expectBars(). A ZoneGuard comes first in each test, ahead of the calendar and the dates made
 * from it.
 */
#include "views/WeekLanes.h"

#include "ViewFixtures.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

namespace {

// One expected bar: id without the "e:"/"t:" prefix and its place.
struct Bar {
    const char* id;
    // Columns count from 0 and both ends are included: 1 to 3 in a row from Sunday is Monday to
    // Wednesday. The two flags turn false where the item goes on beyond the row on that side.
    int s;
    int e;
    int lane;
    bool startsHere;
    bool endsHere;
};

// Compares position by position, so the order in which layout() returns the bars is tested along
// with their places.
void expectBars(const QList<WeekBar>& bars, const std::vector<Bar>& expected)
{
    // A fatal check leaves just this helper: a wrong count ends the comparison before bars[i]
    // could run past the list, and the calling test goes on.
    ASSERT_EQ(bars.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const WeekBar& b = bars[i];
        const Bar& x = expected[i];
        const QString id = b.item.isTask() ? b.item.task()->id : b.item.event()->eventID;
        EXPECT_EQ(id, QString::fromLatin1(x.id)) << "bar " << i;
        EXPECT_EQ(b.startCol, x.s) << x.id;
        EXPECT_EQ(b.endCol, x.e) << x.id;
        EXPECT_EQ(b.lane, x.lane) << x.id;
        EXPECT_EQ(b.startsHere, x.startsHere) << x.id;
        EXPECT_EQ(b.endsHere, x.endsHere) << x.id;
    }
}

// Counts calendar days from the first day instead of adding 24 hours, which would drift in a row
// that holds a clock change.
QList<Instant> week(const AppCalendar& cal, int y, int m, int d, int n = 7)
{
    QList<Instant> days;
    for (int i = 0; i < n; ++i)
        days.append(cal.add(CalUnit::Day, i, cal.date(y, m, d)));
    return days;
}

} // namespace

TEST(WeekLanes, BarRules)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    struct Case {
        const char* name;
        EventInfo e;
        bool bar;
        bool monthBar;
    };
    const Instant nine = cal.date(2026, 6, 10, 9, 0);
    // An event is a bar when it is all-day or lasts at least 24 hours; for the month, going past a
    // midnight is enough. 09:00 to 08:59:59 is one second short of a day but crosses midnight,
    // while 22:00-24:00 ends on midnight without entering the next day. Hour 25 stands for 01:00
    // on the day after.
    const Case cases[] = {
        {"all-day", fx::allDay(cal, "a", 2026, 6, 10, 1), true, true},
        {"exactly 24 hours", fx::event("b", nine, nine.addMs(86'400'000)), true, true},
        {"24 hours less a second over midnight", fx::event("c", nine, nine.addMs(86'399'000)), false, true},
        {"23:00-01:00", fx::timed(cal, "d", 2026, 6, 10, 23, 0, 25, 0), false, true},
        {"22:00-24:00", fx::timed(cal, "e", 2026, 6, 10, 22, 0, 24, 0), false, false},
        {"an hour", fx::timed(cal, "f", 2026, 6, 10, 9, 0, 10, 0), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeekLanes::isBar(c.e), c.bar) << c.name;
        EXPECT_EQ(WeekLanes::isMonthBar(c.e, cal), c.monthBar) << c.name;
    }
}

TEST(WeekLanes, ColumnsClipsAndLanes)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1); // Sunday start: 2026-06-07 is a Sunday
    const auto days = week(cal, 2026, 6, 7);
    struct Case {
        const char* name;
        QList<EventInfo> events;
        std::vector<Bar> expected;
    };
    // Expected bars are ordered by start column, then longer before shorter, then title, and each
    // takes the lowest lane free over its columns. "left" covers 4 to 9 June, so in this row it
    // keeps columns 0 to 2 and ends there; "right" can then reuse lane 1 from column 5. "before"
    // ends at the very start of 7 June and so stays out. The emoji is a surrogate pair beginning
    // with 0xD83C, which a comparison by UTF-16 units would put before the bracket, 0xFF08.
    const Case cases[] = {
        {"single day and Monday to Wednesday",
         {fx::allDay(cal, "one", 2026, 6, 10, 1), fx::allDay(cal, "three", 2026, 6, 8, 3)},
         {{"three", 1, 3, 0, true, true}, {"one", 3, 3, 1, true, true}}},
        {"clipped at either side and both",
         {fx::allDay(cal, "left", 2026, 6, 4, 6),
          fx::allDay(cal, "right", 2026, 6, 12, 4),
          fx::allDay(cal, "both", 2026, 6, 1, 20)},
         {{"both", 0, 6, 0, false, false}, {"left", 0, 2, 1, false, true}, {"right", 5, 6, 1, true, false}}},
        {"an all-day event with end equal to start",
         {fx::event("zero", cal.date(2026, 6, 9), cal.date(2026, 6, 9), true)},
         {{"zero", 2, 2, 0, true, true}}},
        {"equal spans sort by title",
         {fx::allDay(cal, "b", 2026, 6, 8, 1, "Beta"), fx::allDay(cal, "a", 2026, 6, 8, 1, "Alpha")},
         {{"a", 1, 1, 0, true, true}, {"b", 1, 1, 1, true, true}}},
        {"titles sort by code point: a full-width bracket before an emoji",
         {fx::allDay(cal, "emoji", 2026, 6, 8, 1, QString::fromUtf8("🎉打ち上げ")),
          fx::allDay(cal, "bracket", 2026, 6, 8, 1, QString::fromUtf8("（仮）会議"))},
         {{"bracket", 1, 1, 0, true, true}, {"emoji", 1, 1, 1, true, true}}},
        {"first fit: 0-1 and 2-3 share lane 0, 1-2 and 0 go to lane 1",
         {fx::allDay(cal, "p", 2026, 6, 7, 2, "p"),
          fx::allDay(cal, "q", 2026, 6, 9, 2, "q"),
          fx::allDay(cal, "r", 2026, 6, 8, 2, "r"),
          fx::allDay(cal, "s", 2026, 6, 7, 1, "s")},
         {{"p", 0, 1, 0, true, true},
          {"s", 0, 0, 1, true, true},
          {"r", 1, 2, 1, true, true},
          {"q", 2, 3, 0, true, true}}},
        {"events outside the row",
         {fx::allDay(cal, "before", 2026, 6, 1, 6), fx::allDay(cal, "after", 2026, 6, 14, 1)},
         {}},
    };
    for (const Case& c : cases) {
        // Names the case in failures raised inside expectBars(), which itself knows ids and no
        // case names.
        SCOPED_TRACE(c.name);
        expectBars(WeekLanes::layout(days, c.events, {}, cal, std::nullopt, std::nullopt, false), c.expected);
    }
    // A row without days has no first or last day to clip against and must give an empty list.
    EXPECT_TRUE(WeekLanes::layout({}, cases[0].events, {}, cal, std::nullopt, std::nullopt, false).isEmpty());
}

TEST(WeekLanes, PinnedDragPreviewKeepsLaneZero)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(2); // Monday start: 2026-06-08 is a Monday
    const auto days = week(cal, 2026, 6, 8);
    const QList<EventInfo> events = {fx::allDay(cal, "monday", 2026, 6, 8, 7),
                                     fx::allDay(cal, "ghost", 2026, 6, 12, 1)};
    // By start column "monday" would come first and take lane 0; the pinned id is placed ahead of
    // it, although it starts in column 4.
    expectBars(WeekLanes::layout(days, events, {}, cal, QStringLiteral("ghost"), std::nullopt, false),
               {{"ghost", 4, 4, 0, true, true}, {"monday", 0, 6, 1, true, true}});
}

TEST(WeekLanes, TimedEventsAsMonthBars)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(2);
    const auto days = week(cal, 2026, 6, 8);
    // "overnight" runs from Sunday 23:00 to Monday 01:00, so it starts in column 6 and does not
    // end in this row. Hour 60 puts the end of "threeDays" at 12:00 on 11 June, 50 hours after its
    // start, which makes it a bar with the month rule on or off.
    const QList<EventInfo> events = {fx::timed(cal, "overnight", 2026, 6, 14, 23, 0, 25, 0),
                                     fx::timed(cal, "threeDays", 2026, 6, 9, 10, 0, 24 * 2 + 12, 0)};
    expectBars(WeekLanes::layout(days, events, {}, cal, std::nullopt, std::nullopt, true),
               {{"threeDays", 1, 3, 0, true, true}, {"overnight", 6, 6, 0, true, false}});
    expectBars(WeekLanes::layout(days, events, {}, cal, std::nullopt, std::nullopt, false),
               {{"threeDays", 1, 3, 0, true, true}});
}

TEST(WeekLanes, TasksMoveFromThePastToToday)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    const auto days = week(cal, 2026, 6, 7);
    const Instant today = cal.date(2026, 6, 10, 15, 0); // Wednesday, column 3
    // With today given, both past tasks land in column 3, even the one due before this row;
    // "later" keeps its own day and the task without a due date gets no bar.
    const QList<TaskItem> tasks = {fx::task("overdue", cal.date(2026, 6, 7, 9, 0)),
                                   fx::task("later", cal.date(2026, 6, 12)),
                                   fx::task("none", std::nullopt),
                                   fx::task("lastWeek", cal.date(2026, 6, 1))};
    // The title "zzz" would sort last, yet the event is expected in lane 0: on equal spans events
    // come before tasks.
    const QList<EventInfo> events = {fx::allDay(cal, "ev", 2026, 6, 10, 1, "zzz")};
    expectBars(WeekLanes::layout(days, events, tasks, cal, std::nullopt, today, false),
               {{"ev", 3, 3, 0, true, true},
                {"lastWeek", 3, 3, 1, true, true},
                {"overdue", 3, 3, 2, true, true},
                {"later", 5, 5, 0, true, true}});
    // Without today the tasks stay on their due days in the row.
    expectBars(WeekLanes::layout(days, {}, tasks, cal, std::nullopt, std::nullopt, false),
               {{"overdue", 0, 0, 0, true, true}, {"later", 5, 5, 0, true, true}});
    // With today in the next week nothing of this row is shown.
    expectBars(WeekLanes::layout(days, {}, tasks, cal, std::nullopt, cal.date(2026, 6, 15), false), {});
}

TEST(WeekLanes, RowEndingOnADayThatStartsAtOne)
{
    // Santiago skips midnight on Sunday 6 September 2026: that day starts at 01:00, the Monday after at 00:00.
    ZoneGuard zone("America/Santiago");
    const AppCalendar cal(2);
    const auto days = week(cal, 2026, 8, 31);
    const QList<EventInfo> events = {fx::event("sunday", cal.date(2026, 9, 6), cal.date(2026, 9, 7), true),
                                     fx::allDay(cal, "monday", 2026, 9, 7, 1)};
    const QList<TaskItem> tasks = {fx::task("dueMonday", cal.date(2026, 9, 7))};
    // Only Sunday may remain. Adding 24 hours to its 01:00 start would put the end of the row at
    // Monday 01:00 and let in the event and the task that begin at Monday 00:00.
    expectBars(WeekLanes::layout(days, events, tasks, cal, std::nullopt, std::nullopt, true),
               {{"sunday", 6, 6, 0, true, true}});
}
