#include "core/AppCalendar.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

namespace {

struct DstCase {
    const char* zone;
    int firstWeekday;
    int y, m, d;       // a day in the week under test
    int weekStartDay;  // day of month of the week's first day (same month in every case here)
    int daysInWeek;    // calendar days from week start to the next week start
    double hoursInDay; // length of the given day
};

} // namespace

TEST(AppCalendar, DaysAndWeeksAcrossDaylightSavingChanges)
{
    const DstCase cases[] = {
        // America/New_York: spring forward Sunday 8 March 2026, fall back Sunday 1 November 2026.
        {"America/New_York", 1, 2026, 3, 8, 8, 7, 23},
        {"America/New_York", 2, 2026, 3, 8, 2, 7, 23},
        {"America/New_York", 7, 2026, 3, 8, 7, 7, 23},
        {"America/New_York", 1, 2026, 11, 1, 1, 7, 25},
        {"America/New_York", 2, 2026, 11, 1, 26, 7, 25}, // 26 October
        // Europe/Berlin: Sunday 29 March 2026 and Sunday 25 October 2026.
        {"Europe/Berlin", 1, 2026, 3, 29, 29, 7, 23},
        {"Europe/Berlin", 2, 2026, 3, 29, 23, 7, 23},
        {"Europe/Berlin", 7, 2026, 10, 25, 24, 7, 25},
    };
    for (const DstCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " first weekday " << c.firstWeekday << " " << c.m << "/" << c.d);
        ZoneGuard zone(c.zone);
        const AppCalendar cal(c.firstWeekday);
        const Instant noon = cal.date(c.y, c.m, c.d, 12, 0);
        const Instant day = cal.startOfDay(noon);
        EXPECT_EQ(cal.parts(day).hour, 0);
        EXPECT_EQ(cal.parts(day).day, c.d);
        const Instant next = cal.add(CalUnit::Day, 1, day);
        EXPECT_EQ(cal.parts(next).hour, 0) << "adding a day keeps midnight";
        EXPECT_DOUBLE_EQ(day.secsTo(next) / 3600.0, c.hoursInDay);
        EXPECT_EQ(cal.daysBetween(day, next), 1);
        const Instant week = cal.startOfWeek(noon);
        EXPECT_EQ(cal.weekday(week), c.firstWeekday);
        EXPECT_EQ(cal.parts(week).day, c.weekStartDay);
        EXPECT_EQ(cal.parts(week).hour, 0);
        EXPECT_EQ(cal.daysBetween(week, cal.add(CalUnit::Week, 1, week)), c.daysInWeek);
        EXPECT_EQ(cal.parts(cal.add(CalUnit::Week, 1, week)).hour, 0);
    }
}

TEST(AppCalendar, PeriodStartsAndMonthArithmetic)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    const Instant t = cal.date(2025, 5, 17, 15, 30);
    EXPECT_EQ(cal.startOfMonth(t), cal.date(2025, 5, 1));
    EXPECT_EQ(cal.startOfQuarter(t), cal.date(2025, 4, 1));
    EXPECT_EQ(cal.startOfYear(t), cal.date(2025, 1, 1));
    EXPECT_EQ(cal.startOf(CalUnit::Hour, t), cal.date(2025, 5, 17, 15, 0));
    // 31 January plus a month is the last day of February; plus a quarter keeps the day when it exists.
    EXPECT_EQ(cal.add(CalUnit::Month, 1, cal.date(2024, 1, 31)), cal.date(2024, 2, 29));
    EXPECT_EQ(cal.add(CalUnit::Month, 1, cal.date(2025, 1, 31)), cal.date(2025, 2, 28));
    EXPECT_EQ(cal.add(CalUnit::Quarter, 1, cal.date(2025, 11, 15)), cal.date(2026, 2, 15));
    EXPECT_EQ(cal.add(CalUnit::Year, 1, cal.date(2024, 2, 29)), cal.date(2025, 2, 28));
    EXPECT_EQ(cal.daysBetween(cal.date(2025, 12, 31, 23, 59), cal.date(2026, 1, 1, 0, 1)), 1);
    EXPECT_EQ(cal.daysBetween(cal.date(2026, 1, 1), cal.date(2025, 1, 1)), -365);
    // Out-of-range fields roll over.
    EXPECT_EQ(cal.date(2025, 13, 1), cal.date(2026, 1, 1));
    EXPECT_EQ(cal.date(2025, 3, 0), cal.date(2025, 2, 28));
}

TEST(AppCalendar, WeekOfYearFollowsFirstWeekdayWithFourMinimalDays)
{
    ZoneGuard zone("Europe/Berlin");
    const AppCalendar monday(2);
    const AppCalendar sunday(1);
    // 1 January 2026 is a Thursday: with a Monday start it is in week 1 (ISO).
    EXPECT_EQ(monday.weekOfYear(monday.date(2026, 1, 1)), 1);
    EXPECT_EQ(monday.weekOfYear(monday.date(2027, 1, 1)), 53); // a Friday: last week of 2026
    EXPECT_EQ(monday.weekOfYear(monday.date(2026, 12, 28)), 53);
    // 2022-01-02 is a Sunday: the ISO week 52 of 2021 with Monday, week 1 with Sunday.
    EXPECT_EQ(monday.weekOfYear(monday.date(2022, 1, 2)), 52);
    EXPECT_EQ(sunday.weekOfYear(sunday.date(2022, 1, 2)), 1);
}

TEST(AppCalendar, SkippedWallTimeTakesNextValidTime)
{
    ZoneGuard zone("America/New_York");
    const AppCalendar cal(1);
    // 02:30 does not exist on 8 March 2026.
    const Instant t = cal.date(2026, 3, 8, 2, 30);
    EXPECT_EQ(cal.parts(t).hour, 3);
    EXPECT_EQ(cal.parts(t).minute, 0);
    // 01:30 on 1 November happens twice: the first one (EDT) is taken.
    const Instant rep = cal.date(2026, 11, 1, 1, 30);
    EXPECT_EQ(cal.startOfDay(rep).secsTo(rep), 1.5 * 3600);
    EXPECT_EQ(cal.atTime(cal.date(2026, 11, 1), 15, 0), cal.date(2026, 11, 1, 15, 0));
    EXPECT_EQ(cal.startOfDay(rep).secsTo(cal.date(2026, 11, 1, 15, 0)), 16 * 3600);
}

TEST(AppCalendar, NamedZoneAndCopiesAreIndependent)
{
    ZoneGuard zone("Asia/Tokyo");
    AppCalendar ny(1, QStringLiteral("America/New_York"));
    EXPECT_EQ(ny.zoneId(), QStringLiteral("America/New_York"));
    AppCalendar copy = ny;
    copy.setFirstWeekday(2);
    EXPECT_EQ(ny.firstWeekday(), 1);
    EXPECT_EQ(copy.firstWeekday(), 2);
    EXPECT_EQ(copy.zoneId(), QStringLiteral("America/New_York"));
    AppCalendar bad(9);
    EXPECT_EQ(bad.firstWeekday(), 1);
    EXPECT_EQ(AppCalendar().zoneId(), QStringLiteral("Asia/Tokyo"));
}
