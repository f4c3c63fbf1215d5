/*
 * Checks the editor's state without a window: each test builds an EditorState from an event or a
 * draft, acts on it and compares what the draft or the state then says. Times are Berlin
 * wall-clock times, because on the clock-change days a length in hours and a length in calendar
 * days come apart. Several tests are tables, and SCOPED_TRACE puts the row's name into a failure
 * message.
 */
#include "editor/EditorState.h"

#include <gtest/gtest.h>

namespace {

// Berlin changes its clocks on 29 March 2026 (a 23-hour day) and 25 October 2026 (a 25-hour day).
const AppCalendar& berlin()
{
    static const AppCalendar c(2, QStringLiteral("Europe/Berlin"));
    return c;
}

// Left-out parts are zero, so at(10, 5) is the midnight that begins 5 October.
Instant at(int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return berlin().date(2026, month, day, hour, minute, second);
}

EventInfo event(Instant start, Instant end, bool allDay = false)
{
    EventInfo e;
    e.eventID = QStringLiteral("e1");
    e.title = QStringLiteral("打ち合わせ");
    e.start = start;
    e.end = end;
    e.isAllDay = allDay;
    e.calendarID = QStringLiteral("cal");
    return e;
}

// The state of an existing event. The two preferences are the alerts that can replace the event's
// own when all-day is switched; their defaults differ, so a result shows which one was taken.
EditorState editing(Instant start,
                    Instant end,
                    bool allDay = false,
                    std::optional<int> alarm = std::nullopt,
                    std::optional<int> timedPref = -10,
                    std::optional<int> allDayPref = 540)
{
    EventInfo e = event(start, end, allDay);
    e.alarmMinutes = alarm;
    return EditorState(e, berlin(), timedPref, allDayPref);
}

struct Day {
    int month;
    int day;
};
// An ordinary day, the short day and the long day.
const Day kDays[] = {{10, 1}, {3, 29}, {10, 25}};

} // namespace

TEST(EditorState, AllDaySwitchingKeepsWallClockTimesOnEveryDay)
{
    // 14:00 is 13 hours after midnight on 29 March and 15 hours after it on 25 October. Restoring
    // a time as seconds since midnight would therefore be an hour off on those days.
    for (const Day d : kDays) {
        SCOPED_TRACE(d.month * 100 + d.day);
        EditorState s = editing(at(d.month, d.day, 14), at(d.month, d.day, 15, 30));
        s.setAllDay(true);
        EXPECT_EQ(s.draft().start, at(d.month, d.day));
        // An all-day event ends on the last second of its last day, not at the next midnight.
        EXPECT_EQ(s.draft().end, at(d.month, d.day, 23, 59, 59));
        EXPECT_EQ(s.endDay(), at(d.month, d.day));
        s.setAllDay(false);
        EXPECT_EQ(s.draft().start, at(d.month, d.day, 14));
        EXPECT_EQ(s.draft().end, at(d.month, d.day, 15, 30));

        // Moved onto the clock-change day (and off it) while all-day, then back to timed.
        EditorState moved = editing(at(d.month, d.day - 1, 14), at(d.month, d.day - 1, 15, 30));
        // For 1 October the day passed above is 0, so this row relies on the calendar taking it as
        // 30 September.
        moved.setAllDay(true);
        moved.setStartDay(at(d.month, d.day));
        EXPECT_EQ(moved.draft().end, at(d.month, d.day, 23, 59, 59));
        EXPECT_EQ(moved.endDay(), at(d.month, d.day));
        moved.setAllDay(false);
        EXPECT_EQ(moved.draft().start, at(d.month, d.day, 14));
        EXPECT_EQ(moved.draft().end, at(d.month, d.day, 15, 30));

        // Created as all-day, this one has no earlier times to return to, so switching to timed
        // gives 10:00 to 11:00.
        EditorState fresh(EventDraft(QStringLiteral("新規"),
                                     at(d.month, d.day),
                                     at(d.month, d.day, 23, 59, 59),
                                     true,
                                     QStringLiteral("cal")),
                          berlin(),
                          std::nullopt,
                          std::nullopt);
        fresh.setAllDay(false);
        EXPECT_EQ(fresh.draft().start, at(d.month, d.day, 10));
        EXPECT_EQ(fresh.draft().end, at(d.month, d.day, 11));
        EXPECT_FALSE(fresh.draft().isAllDay);
    }
}

TEST(EditorState, SwitchingOnAgainCutsAnAllDayEventToItsFirstDay)
{
    EditorState s = editing(at(10, 3), at(10, 5, 23, 59, 59), true);
    // The event is all-day already, yet the call still cuts 3 to 5 October down to the 3rd. No
    // timed hours existed, so none are remembered.
    s.setAllDay(true);
    EXPECT_EQ(s.draft().end, at(10, 3, 23, 59, 59));
    EXPECT_FALSE(s.timedBefore().has_value());
}

TEST(EditorState, StartMovesKeepTheLength)
{
    struct Case {
        const char* name;
        Instant start, end, newStart, wantEnd;
    };
    // The length is kept as elapsed time, with fifteen minutes as the least. In the last row 23:00
    // to 01:00 is two hours; two hours from 00:30 cross the skipped hour between 02:00 and 03:00,
    // so the end reads 03:30.
    const Case cases[] = {
        {"keeps an hour", at(10, 1, 10), at(10, 1, 11), at(10, 1, 13), at(10, 1, 14)},
        {"five minutes become fifteen", at(10, 1, 10), at(10, 1, 10, 5), at(10, 1, 10), at(10, 1, 10, 15)},
        {"inverted becomes fifteen", at(10, 1, 12), at(10, 1, 11), at(10, 1, 13), at(10, 1, 13, 15)},
        {"across the short night", at(3, 28, 23), at(3, 29, 1), at(3, 29, 0, 30), at(3, 29, 3, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState s = editing(c.start, c.end);
        s.setStart(c.newStart);
        EXPECT_EQ(s.draft().start, c.newStart);
        EXPECT_EQ(s.draft().end, c.wantEnd);
    }
}

TEST(EditorState, StartDayMovesTheEndByCalendarDays)
{
    struct Case {
        const char* name;
        Instant start, end, day, wantEnd;
    };
    // Here the span counts in calendar days and the end keeps its clock time: 3 to 5 October is
    // two days, so a start on the 10th ends on the 12th. Keeping elapsed seconds instead would end
    // the second row at 00:59:59 on 30 March.
    const Case cases[] = {
        {"3rd to 5th moved to the 10th", at(10, 3), at(10, 5, 23, 59, 59), at(10, 10), at(10, 12, 23, 59, 59)},
        {"onto the short day", at(3, 27), at(3, 28, 23, 59, 59), at(3, 28), at(3, 29, 23, 59, 59)},
        {"across the long day", at(10, 24), at(10, 24, 23, 59, 59), at(10, 26), at(10, 26, 23, 59, 59)},
        {"backwards", at(10, 10), at(10, 11, 23, 59, 59), at(10, 1), at(10, 2, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState s = editing(c.start, c.end, true);
        s.setStartDay(c.day);
        EXPECT_EQ(s.draft().start, c.day);
        EXPECT_EQ(s.draft().end, c.wantEnd);
    }
}

TEST(EditorState, EndDayReadsTheLastDayCoveredAndWritesItsLastSecond)
{
    struct Case {
        const char* name;
        Instant start, end, wantDay;
    };
    // An end at midnight covers nothing of the day it begins, so 7 October 00:00 reads as the 6th.
    // With zero length the answer is the start's own day, not the day before.
    const Case cases[] = {
        {"ends at midnight", at(10, 5), at(10, 7), at(10, 6)},
        {"ends at 23:59:59", at(10, 5), at(10, 7, 23, 59, 59), at(10, 7)},
        {"zero length", at(10, 5), at(10, 5), at(10, 5)},
        {"short day", at(3, 29), at(3, 29, 23, 59, 59), at(3, 29)},
        {"long day", at(10, 25), at(10, 25, 23, 59, 59), at(10, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(editing(c.start, c.end, true).endDay(), c.wantDay);
    }
    EditorState s = editing(at(10, 5), at(10, 7), true);
    // 29 March lies before the start: the end is written all the same, and the start stays on 5
    // October.
    for (const Instant day : {at(10, 9), at(3, 29), at(10, 25)}) {
        s.setEndDay(day);
        EXPECT_EQ(s.draft().end, berlin().atTime(day, 23, 59, 59));
    }
    EXPECT_EQ(s.draft().start, at(10, 5));
}

TEST(EditorState, InvalidWhenTheEndComesBeforeTheStart)
{
    struct Case {
        const char* name;
        Instant start, end;
        bool allDay, want;
    };
    // A timed event is invalid as soon as its end equals its start. An all-day event may end at
    // the very midnight it starts on, and becomes invalid when the end falls on the day before.
    const Case cases[] = {
        {"timed equal", at(10, 1, 10), at(10, 1, 10), false, true},
        {"timed reversed", at(10, 1, 10), at(10, 1, 9), false, true},
        {"timed one minute", at(10, 1, 10), at(10, 1, 10, 1), false, false},
        {"all-day ending at the start day's midnight", at(10, 5), at(10, 5), true, false},
        {"all-day ending the day before", at(10, 5), at(10, 4, 23, 59, 59), true, true},
        {"all-day on the short day", at(3, 29), at(3, 29, 23, 59, 59), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(editing(c.start, c.end, c.allDay).invalid(), c.want);
    }
}

TEST(EditorState, AllDaySwitchReplacesAlertsTheNewKindCannotShow)
{
    struct Case {
        const char* name;
        bool fromAllDay;
        std::optional<int> alarm, timedPref, allDayPref, want;
    };
    // An alert the new kind can show survives, as 0 does. Otherwise that kind's preference
    // replaces it, even when the preference is empty. No alert and AlarmChoice::keep pass through,
    // so a preference does not add an alert to an event that had none.
    const Case cases[] = {
        {"-15 to all-day takes the preference", false, -15, -10, 540, 540},
        {"-15 to all-day with no preference", false, -15, -10, std::nullopt, std::nullopt},
        {"no alert stays none", false, std::nullopt, -10, 540, std::nullopt},
        {"kept alerts stay", false, AlarmChoice::keep, -10, 540, AlarmChoice::keep},
        {"-900 to timed takes the preference", true, -900, -10, 540, -10},
        {"0 is in the timed table", true, 0, -10, 540, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState s = c.fromAllDay
                            ? editing(at(10, 1), at(10, 1, 23, 59, 59), true, c.alarm, c.timedPref, c.allDayPref)
                            : editing(at(10, 1, 14), at(10, 1, 15), false, c.alarm, c.timedPref, c.allDayPref);
        s.setAllDay(!c.fromAllDay);
        EXPECT_EQ(s.draft().alarmMinutes, c.want);
    }
}

TEST(EditorState, AlarmChoicesAppendAValueOutsideTheTable)
{
    // -15 and no alert are both among the eight timed choices, so nothing is appended. -45 is not,
    // and becomes the ninth here and the fifth for an all-day event.
    EXPECT_EQ(editing(at(10, 1, 10), at(10, 1, 11), false, -15).alarmChoices().size(), 8);
    EXPECT_EQ(editing(at(10, 1, 10), at(10, 1, 11), false, std::nullopt).alarmChoices().size(), 8);
    const auto timed = editing(at(10, 1, 10), at(10, 1, 11), false, -45).alarmChoices();
    ASSERT_EQ(timed.size(), 9);
    EXPECT_EQ(timed.last().first, -45);
    EXPECT_EQ(timed.last().second, AlarmChoice::label(-45, false));
    const auto allDay = editing(at(10, 1), at(10, 1, 23, 59, 59), true, -45).alarmChoices();
    ASSERT_EQ(allDay.size(), 5);
    EXPECT_EQ(allDay.last().first, -45);
    const auto kept = editing(at(10, 1, 10), at(10, 1, 11), false, AlarmChoice::keep).alarmChoices();
    EXPECT_EQ(kept.last().second, QStringLiteral("そのまま（細かい設定）"));
}

TEST(EditorState, CustomRepeatPopoverRestoresOrPresetsTheChoice)
{
    EditorState s = editing(at(10, 1, 10), at(10, 1, 11));
    s.setRepeat(RepeatChoice::Biweekly);
    // Choosing Every opens the popover with the previous choice spelled out: Biweekly becomes
    // Weekly with an interval of 2.
    s.setRepeat(RepeatChoice::Every);
    EXPECT_TRUE(s.editRepeat());
    EXPECT_EQ(s.draft().repeatChoice, RepeatChoice::Every);
    EXPECT_EQ(s.draft().repeatFreq, RepeatFreq::Weekly);
    EXPECT_EQ(s.draft().repeatInterval, 2);
    // Closing with false brings back the choice from before the popover opened.
    s.closeRepeat(false);
    EXPECT_FALSE(s.editRepeat());
    EXPECT_EQ(s.draft().repeatChoice, RepeatChoice::Biweekly);

    s.openRepeat();
    // Accepted without a change, the rule still equals Biweekly and keeps that name. With the
    // interval set to 3 below, it stays Every.
    s.closeRepeat(true);
    EXPECT_EQ(s.draft().repeatChoice, RepeatChoice::Biweekly);
    s.openRepeat();
    s.draft().repeatInterval = 3;
    s.closeRepeat(true);
    EXPECT_EQ(s.draft().repeatChoice, RepeatChoice::Every);
    EXPECT_TRUE(s.repeatChanged());
}

TEST(EditorState, RepeatEndKeepsAChangedCountAndStartsUntilThreeMonthsOut)
{
    EditorState s = editing(at(10, 1, 10), at(10, 1, 11));
    s.setRepeatEnd(RepeatEnd::Kind::Count);
    EXPECT_EQ(s.draft().repeatEnd, RepeatEnd::after(10));
    // Choosing Count again keeps this 4, because the end is of that kind already. Going through
    // Until drops it, so the last switch starts from 10 again.
    s.draft().repeatEnd.count = 4;
    s.setRepeatEnd(RepeatEnd::Kind::Count);
    EXPECT_EQ(s.draft().repeatEnd, RepeatEnd::after(4));
    s.setRepeatEnd(RepeatEnd::Kind::Until);
    // Three months after 1 October, at midnight although the event starts at 10:00.
    EXPECT_EQ(s.draft().repeatEnd, RepeatEnd::upTo(berlin().date(2027, 1, 1)));
    s.setRepeatEnd(RepeatEnd::Kind::Count);
    EXPECT_EQ(s.draft().repeatEnd, RepeatEnd::after(10));
}

TEST(EditorState, AnUnchangedSaveAsksNothingEvenForARecurringEvent)
{
    EventInfo e = event(at(10, 1, 10), at(10, 1, 11));
    e.isRecurring = true;
    e.repeatChoice = RepeatChoice::Weekly;
    EditorState s(e, berlin(), std::nullopt, std::nullopt);
    EXPECT_FALSE(s.isNew());
    EXPECT_TRUE(s.unchanged());
    EXPECT_FALSE(s.repeatChanged());
    // Without a change there is nothing to ask about, so even a recurring event skips the question
    // of span.
    EXPECT_EQ(s.saveStep(), EditorState::SaveStep::SaveThisEvent);

    s.draft().title = QStringLiteral("定例");
    EXPECT_FALSE(s.unchanged());
    EXPECT_FALSE(s.repeatChanged());
    // A new title alone is enough to ask, though the repeat rule is untouched.
    EXPECT_EQ(s.saveStep(), EditorState::SaveStep::AskSpan);

    e.isRecurring = false;
    // The event still carries the Weekly choice, so it is isRecurring that decides whether the
    // span is asked.
    EditorState single(e, berlin(), std::nullopt, std::nullopt);
    single.draft().title = QStringLiteral("定例");
    EXPECT_EQ(single.saveStep(), EditorState::SaveStep::SaveThisEvent);

    const EditorState fresh(EventDraft(e), berlin(), std::nullopt, std::nullopt);
    EXPECT_TRUE(fresh.isNew());
    // A state built from a draft does not count as unchanged, even before anything is typed.
    EXPECT_FALSE(fresh.unchanged());
    EXPECT_FALSE(fresh.repeatChanged());
}
