/*
 * Checks when performance marks are switched on, how a lap is printed, and that a lap changes
 * nothing while they are off.
 */
#include "core/PerfMark.h"

#include <gtest/gtest.h>

TEST(PerfMark, OnlyTheValueOneSwitchesItOn)
{
    struct Case {
        std::optional<QByteArray> value;
        bool on;
    };
    // An unset variable and an empty one are separate cases, and both leave it off.
    const Case cases[] = {
        {std::nullopt, false},
        {QByteArray("1"), true},
        {QByteArray("true"), false},
        {QByteArray(""), false},
        {QByteArray("1 "), false},
        {QByteArray("01"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PerfMark::switchedOnBy(c.value), c.on) << (c.value ? c.value->constData() : "(unset)");
}

TEST(PerfMark, LapLine)
{
    // Nanoseconds are rounded to the nearest millisecond, so 2,600,000 gives 3. A percent sign in
    // the name is printed as it stands.
    EXPECT_EQ(PerfMark::line(QStringLiteral("events"), 12'345'678), QByteArray("perf:   events 12 ms\n"));
    EXPECT_EQ(PerfMark::line(QStringLiteral("年"), 2'600'000), QByteArray("perf:   年 3 ms\n"));
    EXPECT_EQ(PerfMark::line(QStringLiteral("50%s"), 0), QByteArray("perf:   50%s 0 ms\n"));
}

TEST(PerfMark, OffLapKeepsItsStart)
{
    if (PerfMark::on())
        GTEST_SKIP() << "PLENNA_PERF is 1 in this run";
    PerfMark mark;
    const std::uint64_t start = mark.t;
    EXPECT_GT(start, 0u);
    mark.lap(QStringLiteral("x"));
    EXPECT_EQ(mark.t, start);
}
