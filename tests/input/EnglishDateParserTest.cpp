/*
 * Feeds typed English lines to DateParser::parse and checks the title, place, times and flags that
 * come back. The rows of a table are Cases; parsetest::expectParse turns their wall times into
 * instants and compares them with the parse, so a new reading rule can be pinned by adding a row.
 * A row that leaves out the flag expects a date to be read, while false means that the line named
 * none and today was assumed. In each test the zone guard comes before the calendar and the now,
 * since wall times name no instant without a zone.
 */
#include "input/ParseCase.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

using parsetest::Case;
using parsetest::Wall;

namespace {

constexpr auto kEn = DateParser::Language::English;

constexpr Wall kWed{2025, 6, 11, 10, 0}; // Wednesday 11 June 2025, 10:00
// No hour is given, so h stays -1 and the Wall names the whole day. Paired with false it is also
// the result for a line in which nothing could be read.
constexpr Wall kToday{2025, 6, 11};
constexpr Wall kTomorrow{2025, 6, 12};

// Giving an hour makes the expected result timed: expectParse takes h >= 0 to mean hasTime and not
// isAllDay.
Wall today(int h, int mi = 0)
{
    return {2025, 6, 11, h, mi};
}

Wall tomorrow(int h, int mi = 0)
{
    return {2025, 6, 12, h, mi};
}

// The week start used here has no bearing on a row's week rules, as expectParse builds its own
// calendar from the row's firstWeekday.
Instant nowAt(Wall w)
{
    return parsetest::at(AppCalendar(1), w);
}

} // namespace

// A start alone lasts one hour, and a time after "by" or "until" is the end of such an hour: "Call
// by 5pm" runs from 16:00 to 17:00. Midnight is the exception, because "by midnight" stays inside
// today as 0:00 to 1:00.
TEST(EnglishDateParser, TimesAndTitles)
{
    ZoneGuard zone("Asia/Tokyo");
    // A bare "3-5" stays in the title; it takes am/pm, minutes or a leading "from" or "at" to make
    // it a time. An end without am/pm that is not after its start moves on by 12 hours, so "at
    // 10-2" ends at 14:00 and "from 3-3" at 15:00. If that is still too early, it falls on the
    // next day: "from 9pm-1" would give 13:00, so it ends at 1:00 tomorrow. A start borrows the pm
    // of its end only where that fits: "1-3pm" starts at 13:00, but "10-2pm" at 10:00.
    const Case cases[] = {
        {"", "", kToday, kToday, false},
        {"Buy milk", "Buy milk", kToday, kToday, false},
        {"Lunch with Ann tomorrow 12:30-1:30pm @Cafe",
         "Lunch with Ann",
         tomorrow(12, 30),
         tomorrow(13, 30),
         true,
         "Cafe"},
        {"Sync ＠Ｒｏｏｍ１ tomorrow", "Sync", kTomorrow, kTomorrow, true, "Room1"},
        {"Ｌｕｎｃｈ　ｔｏｍｏｒｒｏｗ　３ｐｍ", "Lunch", tomorrow(15), tomorrow(16)},
        {"Dinner at 7pm on Friday", "Dinner", {2025, 6, 13, 19, 0}, {2025, 6, 13, 20, 0}},
        // Ranges.
        {"Meeting 3-5", "Meeting 3-5", kToday, kToday, false},
        {"Meeting 3-5pm", "Meeting", today(15), today(17), false},
        {"Meeting from 3-5", "Meeting", today(3), today(5), false},
        {"1-3pm", "", today(13), today(15), false},
        {"10-2pm", "", today(10), today(14), false},
        {"11-1am", "", today(23), tomorrow(1), false},
        {"at 10-2", "", today(10), today(14), false},
        {"from 9pm-1", "", today(21), tomorrow(1), false},
        {"10pm-2am", "", today(22), tomorrow(2), false},
        {"from 3-3", "", today(3), today(15), false},
        {"9:30 to 11", "", today(9, 30), today(11), false},
        {"Shift 10pm till 6am tomorrow", "Shift", tomorrow(22), {2025, 6, 13, 6, 0}},
        // "at" inside a word is no preposition.
        {"Chat 3-5pm", "Chat", today(15), today(17), false},
        {"Chat at 5pm", "Chat", today(17), today(18), false},
        // Noon and midnight.
        {"Lunch at noon", "Lunch", today(12), today(13), false},
        {"until noon", "", today(11), today(12), false},
        {"Call until midnight", "Call", today(0), today(1), false},
        {"by midnight", "", today(0), today(1), false},
        // Single times.
        {"Call at 5", "Call", today(5), today(6), false},
        {"5pm", "", today(17), today(18), false},
        {"at 5 pm", "", today(17), today(18), false},
        {"12:30a.m.", "", today(0, 30), today(1, 30), false},
        {"12pm", "", today(12), today(13), false},
        {"17:30", "", today(17, 30), today(18, 30), false},
        {"Call by 5pm", "Call", today(16), today(17), false},
        {"from 3pm", "", today(15), today(16), false},
        {"Dinner for 3 people", "Dinner for 3 people", kToday, kToday, false},
        {"Room 2024", "Room 2024", kToday, kToday, false},
        {"25:00", "25:00", kToday, kToday, false},
        {"10:75", "10:75", kToday, kToday, false},
        {"13pm", "13pm", kToday, kToday, false},
        // "am"/"pm" followed by a letter are part of a word.
        {"Meet 5 amigos", "Meet 5 amigos", kToday, kToday, false},
        {"Meet 5 amigos at 6pm", "Meet 5 amigos", today(18), today(19), false},
        {"Grab 2 pmeals", "Grab 2 pmeals", kToday, kToday, false},
        // Clean-up of prepositions left over.
        {"Lunch on", "Lunch on", kToday, kToday, false},
        {"Lunch on tomorrow", "Lunch", kTomorrow, kTomorrow},
        {"Lunch with Ann at tomorrow", "Lunch with Ann", kTomorrow, kTomorrow},
        {"Call Bob by tomorrow", "Call Bob", kTomorrow, kTomorrow},
        {"meet at the office at tomorrow", "meet at the office", kTomorrow, kTomorrow},
        {"to do list tomorrow", "do list", kTomorrow, kTomorrow},
        {"Call Bob by\n tomorrow", "Call Bob", kTomorrow, kTomorrow}, // a line break is a blank like any other
        {"Gym at 6 tomorrow", "Gym", tomorrow(6), tomorrow(7)},
        {"Gym tomorrow", "Gym", kTomorrow, kTomorrow},
    };
    // At 10:00 some expected times have already passed. "Call at 5" still means 5:00 today, as
    // times do not roll forward the way dates do.
    const Instant now = nowAt(kWed);
    for (const Case& c : cases)
        parsetest::expectParse(c, now, kEn);
}

// A date without a year is the next one to come, today included: seen from 11 June 2025, "May 3"
// lies in 2026, "6/20" in 2025 and "6/11" is today. A day that does not exist, such as 2/30, is
// left in the title.
TEST(EnglishDateParser, DateRules)
{
    ZoneGuard zone("Asia/Tokyo");
    // An end day lower than the start day belongs to the following month, so "5/28-3" ends on 3
    // June. A range that is too long loses its end: 5/3 to 7/20 is 78 days, so only 5/3 is taken
    // and "-7/20" stays in the title. "This" with a weekday stays within the current week even
    // when the day is over, and the rows ending in 2 show how a Monday start moves Sunday from the
    // 8th to the 15th.
    const Case cases[] = {
        // Ranges of days.
        {"Trip May 3-6", "Trip", {2026, 5, 3}, {2026, 5, 6}},
        {"Trip 5/3-5/6", "Trip", {2026, 5, 3}, {2026, 5, 6}},
        {"Trip 5/3-6", "Trip", {2026, 5, 3}, {2026, 5, 6}},
        {"Trip 5/28-3", "Trip", {2026, 5, 28}, {2026, 6, 3}},
        {"12/30-1/2", "", {2025, 12, 30}, {2026, 1, 2}},
        {"Dec 30 to Jan 2", "", {2025, 12, 30}, {2026, 1, 2}},
        {"June 1st through 3rd", "", {2026, 6, 1}, {2026, 6, 3}},
        {"June 20th - 22nd 10am", "", {2025, 6, 20, 10, 0}, {2025, 6, 22, 11, 0}},
        {"Trip 5/3-7/20", "Trip -7/20", {2026, 5, 3}, {2026, 5, 3}},
        {"Trip 5/3-٦/5", "Trip -٦/5", {2026, 5, 3}, {2026, 5, 3}}, // the end month does not read
        // Single dates.
        {"2026-05-03 review", "review", {2026, 5, 3}, {2026, 5, 3}},
        {"2026-02-30 test", "2026-02-30 test", kToday, kToday, false},
        {"5/3/2027", "", {2027, 5, 3}, {2027, 5, 3}},
        {"May 3", "", {2026, 5, 3}, {2026, 5, 3}},
        {"Sept. 21st, 2026", "", {2026, 9, 21}, {2026, 9, 21}},
        {"3 May", "", {2026, 5, 3}, {2026, 5, 3}},
        {"the 3rd of May 2027", "", {2027, 5, 3}, {2027, 5, 3}},
        {"on 6/20 party", "party", {2025, 6, 20}, {2025, 6, 20}},
        {"6/11", "", kToday, kToday},
        {"2/30", "2/30", kToday, kToday, false},
        {"April 31st", "April 31st", kToday, kToday, false},
        // Relative days.
        {"Review in 2 weeks", "Review", {2025, 6, 25}, {2025, 6, 25}},
        {"Review 2 weeks", "Review 2 weeks", kToday, kToday, false},
        {"in 3 days", "", {2025, 6, 14}, {2025, 6, 14}},
        {"10 days later", "", {2025, 6, 21}, {2025, 6, 21}},
        {"1 week from now", "", {2025, 6, 18}, {2025, 6, 18}},
        // Month ends and words for days.
        {"Report due end of next month", "Report due", {2025, 7, 31}, {2025, 7, 31}},
        {"end of the month", "", {2025, 6, 30}, {2025, 6, 30}},
        {"month-end close", "close", {2025, 6, 30}, {2025, 6, 30}},
        {"the day after tomorrow", "", {2025, 6, 13}, {2025, 6, 13}},
        {"TMRW", "", kTomorrow, kTomorrow},
        {"Drinks tonight", "Drinks", kToday, kToday},
        // Weekdays with a Sunday start (the week of 8 June).
        {"Friday", "", {2025, 6, 13}, {2025, 6, 13}},
        {"Wednesday", "", kToday, kToday},
        {"this Friday", "", {2025, 6, 13}, {2025, 6, 13}},
        {"this Monday", "", {2025, 6, 9}, {2025, 6, 9}},
        {"next Monday", "", {2025, 6, 16}, {2025, 6, 16}},
        {"next week Friday", "", {2025, 6, 20}, {2025, 6, 20}},
        {"this Sunday", "", {2025, 6, 8}, {2025, 6, 8}},
        // ... and a Monday start (the week of 9 June).
        {"Standup this Monday", "Standup", {2025, 6, 9}, {2025, 6, 9}, true, nullptr, 2},
        {"this Sunday", "", {2025, 6, 15}, {2025, 6, 15}, true, nullptr, 2},
        {"next Sunday", "", {2025, 6, 22}, {2025, 6, 22}, true, nullptr, 2},
        // Weeks.
        {"the week after next", "", {2025, 6, 25}, {2025, 6, 25}},
        {"next week", "", {2025, 6, 18}, {2025, 6, 18}},
        {"next week end", "next week end", kToday, kToday, false},
        // Day of the month.
        {"Party the 31st", "Party", {2025, 7, 31}, {2025, 7, 31}},
        {"the 5th", "", {2025, 7, 5}, {2025, 7, 5}},
        {"Rent on the 21st", "Rent", {2025, 6, 21}, {2025, 6, 21}},
    };
    const Instant now = nowAt(kWed);
    for (const Case& c : cases)
        parsetest::expectParse(c, now, kEn);
}

TEST(EnglishDateParser, OtherNowsAndDaylightSaving)
{
    {
        // The enclosing block destroys this guard before the New York one below is created, so the
        // two zones never overlap.
        ZoneGuard zone("Asia/Tokyo");
        // Pairs a line with its own now, for rules that depend on when the line is typed.
        struct NowCase {
            Wall now;
            Case c;
        };
        // The search for a yearless date ends with the next year. From 27 February 2024 "Feb 29"
        // is two days off, but from 1 March 2024 neither the rest of 2024 nor 2025 has one, so the
        // words stay in the title.
        const NowCase cases[] = {
            {{2025, 6, 11, 18, 0}, {"Call at 3pm", "Call", today(15), today(16), false}},
            {{2024, 2, 27, 9, 0}, {"Feb 29", "", {2024, 2, 29}, {2024, 2, 29}}},
            {{2024, 2, 27, 9, 0}, {"2/28-3/1", "", {2024, 2, 28}, {2024, 3, 1}}},
            {{2024, 2, 27, 9, 0}, {"end of month", "", {2024, 2, 29}, {2024, 2, 29}}},
            {{2024, 3, 1, 9, 0}, {"Feb 29", "Feb 29", {2024, 3, 1}, {2024, 3, 1}, false}},
            {{2025, 12, 31, 23, 30}, {"tomorrow 11pm-1am", "", {2026, 1, 1, 23, 0}, {2026, 1, 2, 1, 0}}},
            {{2025, 12, 31, 23, 30}, {"Jan 2", "", {2026, 1, 2}, {2026, 1, 2}}},
            {{2025, 12, 31, 23, 30}, {"next week", "", {2026, 1, 7}, {2026, 1, 7}}},
            {{2025, 12, 31, 23, 30}, {"end of next month", "", {2026, 1, 31}, {2026, 1, 31}}},
        };
        for (const NowCase& nc : cases)
            parsetest::expectParse(nc.c, nowAt(nc.now), kEn);
    }
    ZoneGuard zone("America/New_York");
    const AppCalendar cal(1);
    // Noon on the day before clocks go forward, which makes "tomorrow" a day of 23 hours.
    const Instant now = cal.date(2026, 3, 7, 12, 0);
    // 2:30 does not exist on 8 March, so the start moves to 3:00 and the hour is counted from
    // there, to 4:00.
    const Case cases[] = {
        {"at 3pm tomorrow", "", {2026, 3, 8, 15, 0}, {2026, 3, 8, 16, 0}},
        {"tomorrow 2:30am", "", {2026, 3, 8, 3, 0}, {2026, 3, 8, 4, 0}},
        {"11/1 at 3pm", "", {2026, 11, 1, 15, 0}, {2026, 11, 1, 16, 0}},
        {"tomorrow", "", {2026, 3, 8}, {2026, 3, 8}},
    };
    for (const Case& c : cases)
        parsetest::expectParse(c, now, kEn);
    // The rows compare instants built by the same calendar, so one more parse is checked by
    // elapsed time.
    const ParsedEvent spring = DateParser::parse(QStringLiteral("at 3pm tomorrow"), now, cal, kEn);
    // With the hour from 2:00 to 3:00 skipped, 15:00 comes 14 hours after midnight.
    EXPECT_DOUBLE_EQ(cal.secondsIntoDay(*spring.start), 14 * 3600.0);
}
