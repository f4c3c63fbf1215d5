/*
 * Checks which days a `Period` shows, which it loads and how it is titled, for each view mode. A
 * period is built from a mode, an anchor date, a scroll offset in weeks and a calendar that
 * carries the first weekday. Range ends are exclusive throughout, so an expected end is the day
 * after the last one covered. Zones are set explicitly because clock changes alter where days
 * begin and how long they last.
 */
#include "core/Period.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

namespace {

struct Ymd {
    int y, m, d;
};

// Leaves out the time, so the result is the start of that day in the zone in force when it is
// called.
Instant at(const AppCalendar& cal, Ymd v)
{
    return cal.date(v.y, v.m, v.d);
}

} // namespace

TEST(Period, MonthAndQuarterGrids)
{
    ZoneGuard zone("Asia/Tokyo");
    struct Case {
        ViewMode mode;
        int weekStart;
        Ymd anchor;
        Ymd gridStart;
        Ymd shownEnd;
        Ymd loadStart;
        Ymd loadEnd;
        int weeks;
    };
    // 1 March 2025 is a Saturday, so with weeks from Sunday the grid starts on 23 February. Six
    // weeks later it ends before 6 April, and loading adds a week on both sides: 16 February to 13
    // April. A month gets six rows even when four would do, as for February 2026, while the two
    // quarters take 14 and 13.
    const Case cases[] = {
        {ViewMode::Month, 1, {2025, 3, 15}, {2025, 2, 23}, {2025, 4, 6}, {2025, 2, 16}, {2025, 4, 13}, 6},
        {ViewMode::Month, 2, {2025, 3, 15}, {2025, 2, 24}, {2025, 4, 7}, {2025, 2, 17}, {2025, 4, 14}, 6},
        {ViewMode::Month, 1, {2025, 6, 10}, {2025, 6, 1}, {2025, 7, 13}, {2025, 5, 25}, {2025, 7, 20}, 6},
        {ViewMode::Month, 1, {2026, 2, 27}, {2026, 2, 1}, {2026, 3, 15}, {2026, 1, 25}, {2026, 3, 22}, 6},
        {ViewMode::Quarter, 1, {2025, 5, 20}, {2025, 3, 30}, {2025, 7, 6}, {2025, 3, 23}, {2025, 7, 13}, 14},
        {ViewMode::Quarter, 1, {2023, 2, 1}, {2023, 1, 1}, {2023, 4, 2}, {2022, 12, 25}, {2023, 4, 9}, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.anchor.y << "-" << c.anchor.m << "-" << c.anchor.d << " start "
                                        << c.weekStart);
        const AppCalendar cal(c.weekStart);
        const Period p(c.mode, at(cal, c.anchor), 0, cal);
        EXPECT_EQ(p.gridWeeks(), c.weeks);
        EXPECT_EQ(p.monthGridStart(), at(cal, c.gridStart));
        EXPECT_EQ(p.shownRange(), (TimeRange{at(cal, c.gridStart), at(cal, c.shownEnd)}));
        EXPECT_EQ(p.visibleRange(), (TimeRange{at(cal, c.loadStart), at(cal, c.loadEnd)}));
        EXPECT_EQ(p.monthDays().size(), c.weeks * 7);
        EXPECT_EQ(p.monthDaysWithMargin().first(), at(cal, c.loadStart));
        // The day before the grid belongs to the loaded margin, so it must not count as shown.
        EXPECT_FALSE(p.isShown(cal.add(CalUnit::Day, -1, at(cal, c.gridStart)))) << "margin week is loaded only";
    }
}

TEST(Period, ScrolledGridMovesByWholeWeeks)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    const Period p(ViewMode::Month, cal.date(2025, 3, 15), -2, cal);
    // The unscrolled grid starts on 23 February; two weeks back is 9 February.
    EXPECT_EQ(p.monthGridStart(), cal.date(2025, 2, 9));
    // The period stays the anchor's month however far the grid is scrolled. This grid ends before
    // 23 March, yet 31 March still belongs to the period.
    EXPECT_TRUE(p.isInGridPeriod(cal.date(2025, 3, 31)));
    EXPECT_FALSE(p.isInGridPeriod(cal.date(2025, 4, 1)));
}

TEST(Period, OtherModesLoadTheirOwnPeriod)
{
    ZoneGuard zone("Europe/Berlin");
    const AppCalendar cal(2);
    const Instant anchor = cal.date(2026, 10, 28);
    const Period day(ViewMode::Day, anchor, 0, cal);
    EXPECT_EQ(day.visibleRange(), (TimeRange{anchor, cal.date(2026, 10, 29)}));
    EXPECT_EQ(day.days(), QList<Instant>{anchor});
    // The week of Sunday 25 October 2026 (clocks go back) with a Monday start: 19–26 October, 169 hours.
    const Period week(ViewMode::Week, cal.date(2026, 10, 22), 0, cal);
    EXPECT_EQ(week.visibleRange(), (TimeRange{cal.date(2026, 10, 19), cal.date(2026, 10, 26)}));
    // Seven days of 24 hours would end at 23:00 on 25 October, so the end has to come from
    // calendar days and not from a fixed number of seconds.
    EXPECT_EQ(week.visibleRange().start.secsTo(week.visibleRange().end), 169 * 3600);
    EXPECT_EQ(week.days().last(), cal.date(2026, 10, 25));
    const Period year(ViewMode::Year, anchor, 0, cal);
    EXPECT_EQ(year.visibleRange(), (TimeRange{cal.date(2026, 1, 1), cal.date(2027, 1, 1)}));
    EXPECT_EQ(year.yearMonths().at(11), cal.date(2026, 12, 1));
    const Period list(ViewMode::List, anchor, 0, cal);
    EXPECT_EQ(list.visibleRange(), (TimeRange{cal.date(2026, 10, 1), cal.date(2026, 11, 1)}));
    // The list loads just what it shows, without the margin weeks of the grids.
    EXPECT_EQ(list.shownRange(), list.visibleRange());
}

TEST(Period, JapaneseTitles)
{
    ZoneGuard zone("Asia/Tokyo");
    struct Case {
        ViewMode mode;
        int weekStart;
        Ymd anchor;
        const char* title;
    };
    // The end of a week repeats the month only when it differs from the start's, and it leaves out
    // the year even across New Year, as in 28 December to 3 January.
    const Case cases[] = {
        {ViewMode::Week, 1, {2025, 3, 5}, "2025年3月2日〜8日"},
        {ViewMode::Week, 1, {2025, 4, 1}, "2025年3月30日〜4月5日"},
        {ViewMode::Week, 1, {2026, 1, 2}, "2025年12月28日〜1月3日"},
        {ViewMode::Week, 2, {2025, 3, 5}, "2025年3月3日〜9日"},
        {ViewMode::Quarter, 1, {2025, 5, 31}, "2025年 4〜6月"},
        {ViewMode::Month, 1, {2025, 5, 31}, "2025年5月"},
        {ViewMode::List, 1, {2025, 5, 31}, "2025年5月"},
        {ViewMode::Year, 1, {2025, 5, 31}, "2025年"},
        {ViewMode::Day, 1, {2026, 12, 16}, "2026年12月16日（水）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const AppCalendar cal(c.weekStart);
        EXPECT_EQ(Period(c.mode, at(cal, c.anchor), 0, cal).title(true), QString::fromUtf8(c.title));
    }
}

TEST(Period, DaysAfterAMidnightThatDoesNotExistStartAtMidnight)
{
    // In Santiago Sunday 6 September 2026 starts at 01:00 (the clocks jump over midnight); the days after it
    // start at midnight again.
    ZoneGuard zone("America/Santiago");
    const AppCalendar cal(1);
    const Instant sunday = cal.startOfDay(cal.date(2026, 9, 6, 12));
    ASSERT_EQ(sunday, cal.date(2026, 9, 6, 1));
    const Period week(ViewMode::Week, cal.date(2026, 9, 8), 0, cal);
    EXPECT_EQ(week.weekStart(), sunday);
    // Adding days to the Sunday's 01:00 start would carry that hour into Monday, so each day needs
    // its own start.
    EXPECT_EQ(week.days().at(1), cal.date(2026, 9, 7));
    EXPECT_EQ(week.days().last(), cal.date(2026, 9, 12));
    EXPECT_EQ(week.visibleRange(), (TimeRange{sunday, cal.date(2026, 9, 13)}));
    const Period day(ViewMode::Day, sunday, 0, cal);
    EXPECT_EQ(day.visibleRange(), (TimeRange{sunday, cal.date(2026, 9, 7)}));
    // A grid whose first row starts on that Sunday.
    const Period month(ViewMode::Month, cal.date(2026, 9, 15), 1, cal);
    // September's grid would begin on 30 August; the offset of one week moves it to 6 September,
    // and six weeks on it ends before 18 October.
    EXPECT_EQ(month.monthGridStart(), sunday);
    EXPECT_EQ(month.monthDays().at(1), cal.date(2026, 9, 7));
    EXPECT_EQ(month.shownRange().end, cal.date(2026, 10, 18));
}
