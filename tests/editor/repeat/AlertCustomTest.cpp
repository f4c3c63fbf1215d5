/*
 * Checks how an alert offset in minutes from the event's start becomes an amount, a unit and a
 * clock time, and how those fields become an offset again. Negative offsets lie before the start,
 * and all-day offsets count from midnight of the event's day. The constructor splits the offset
 * for display, the setters change what is shown, and result() gives the original offset back until
 * a field has really changed.
 */
#include "editor/AlertCustom.h"
#include "events/AlarmChoice.h"

#include <gtest/gtest.h>

namespace {

using Unit = AlertCustom::Unit;

// One row: the offset the object is opened with, where nullopt means no alert is set, and the four
// fields it must then show.
struct Opening {
    bool allDay;
    std::optional<int> current;
    int amount;
    Unit unit;
    int hour;
    int minute;
};

} // namespace

TEST(AlertCustom, OpensOnTheLargestWholeUnitAndTheClockTimeOfTheDay)
{
    // All-day offsets split into days back plus a time of day: -2340 is -2880 + 540, so two days
    // before at 9:00, and -1 is -1440 + 1439, so the day before at 23:59. 2000 lies after the day
    // began, so the amount stops at 0 and 2000 - 1440 = 560 gives 9:20. Timed offsets take the
    // largest unit that divides them evenly, so -120 is 2 hours but -90 stays 90 minutes.
    const Opening cases[] = {
        {true, -900, 1, Unit::Day, 9, 0},
        {true, 540, 0, Unit::Day, 9, 0},
        {true, -2340, 2, Unit::Day, 9, 0},
        {true, -1, 1, Unit::Day, 23, 59},
        {true, 2000, 0, Unit::Day, 9, 20},
        {true, std::nullopt, 1, Unit::Day, 9, 0},
        {true, AlarmChoice::keep, 1, Unit::Day, 9, 0},
        {false, -1440, 1, Unit::Day, 9, 0},
        {false, -120, 2, Unit::Hour, 9, 0},
        {false, -90, 90, Unit::Minute, 9, 0},
        {false, 0, 0, Unit::Minute, 9, 0},
        {false, 15, 0, Unit::Minute, 9, 0},
        {false, std::nullopt, 30, Unit::Minute, 9, 0},
        {false, AlarmChoice::keep, 30, Unit::Minute, 9, 0},
        // More than the stepper's 999 shows its real count until edited.
        {false, -1440 * 1200, 1200, Unit::Day, 9, 0},
    };
    for (const Opening& c : cases) {
        // 12345 only labels the rows without an offset in the failure trace.
        SCOPED_TRACE(testing::Message() << (c.allDay ? "all-day " : "timed ") << c.current.value_or(12345));
        const AlertCustom a(c.current, c.allDay);
        EXPECT_EQ(a.amount(), c.amount);
        EXPECT_EQ(a.unit(), c.unit);
        EXPECT_EQ(a.hour(), c.hour);
        EXPECT_EQ(a.minute(), c.minute);
    }
}

TEST(AlertCustom, OkWithoutEditsKeepsTheAlertAndAnUnsetOneTakesTheDefault)
{
    // An alert after the start would show as "at the start"; a bare OK must not round it.
    EXPECT_EQ(AlertCustom(2000, true).result(), 2000);
    EXPECT_EQ(AlertCustom(15, false).result(), 15);
    EXPECT_EQ(AlertCustom(-90, false).result(), -90);
    EXPECT_EQ(AlertCustom(std::nullopt, false).result(), -30);
    EXPECT_EQ(AlertCustom(std::nullopt, true).result(), -900);
    EXPECT_EQ(AlertCustom(AlarmChoice::keep, false).result(), -30);
    EXPECT_EQ(AlertCustom(AlarmChoice::keep, true).result(), -900);

    // Setting a field to what it shows is no edit; any real change is.
    AlertCustom after(15, false);
    after.setAmount(0);
    after.setUnit(Unit::Minute);
    EXPECT_EQ(after.result(), 15);
    // The amount is still 0, but the new unit counts as a change, so the shown "0 before" replaces
    // the stored 15.
    after.setUnit(Unit::Hour);
    EXPECT_EQ(after.result(), 0);
}

TEST(AlertCustom, FieldsMakeTheOffset)
{
    struct Case {
        bool allDay;
        int amount;
        Unit unit;
        int hour;
        int minute;
        int minutes;
    } cases[] = {
        {true, 1, Unit::Day, 9, 0, -900},
        {true, 0, Unit::Day, 9, 0, 540},
        {true, 2, Unit::Day, 9, 0, -2340},
        {true, 0, Unit::Day, 23, 59, 1439},
        {false, 30, Unit::Minute, 9, 0, -30},
        {false, 2, Unit::Hour, 9, 0, -120},
        {false, 1, Unit::Day, 9, 0, -1440},
        {false, 0, Unit::Hour, 9, 0, 0},
        {false, 999, Unit::Day, 9, 0, -999 * 1440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        // 12345 is an offset no row expects, so a setter that failed to register would show up in
        // result(). For all-day rows it opens at 13:45, which makes setting 9:00 a real edit even
        // when the amount stays 0.
        AlertCustom a(12345, c.allDay);
        a.setAmount(c.amount);
        a.setUnit(c.unit);
        a.setTime(c.hour, c.minute);
        EXPECT_EQ(a.minutes(), c.minutes);
        EXPECT_EQ(a.result(), c.minutes);
    }
}

TEST(AlertCustom, UnitsComeFromTheirMinutesOnly)
{
    EXPECT_EQ(AlertCustom::units(), (QList<Unit>{Unit::Minute, Unit::Hour, Unit::Day}));
    EXPECT_EQ(AlertCustom::unitFromMinutes(1), Unit::Minute);
    EXPECT_EQ(AlertCustom::unitFromMinutes(60), Unit::Hour);
    EXPECT_EQ(AlertCustom::unitFromMinutes(1440), Unit::Day);
    // Only the exact lengths 1, 60 and 1440 map to a unit; near misses and the negated hour give
    // nullopt.
    for (const int other : {0, 2, 59, 61, 1439, -60})
        EXPECT_FALSE(AlertCustom::unitFromMinutes(other).has_value()) << other;
    EXPECT_EQ(AlertCustom::label(Unit::Hour), QStringLiteral("時間前"));
}

TEST(AlertCustom, AFarOffsetEditedStaysClearOfTheSentinels)
{
    // The start value sits directly above customMenu, the closest an ordinary offset can come to
    // it. After the time is edited the computed offset must still be greater, or it would be read
    // as a menu choice.
    AlertCustom a(AlarmChoice::customMenu + 1, true);
    a.setTime(10, 0);
    EXPECT_GT(a.result(), AlarmChoice::customMenu);
}
