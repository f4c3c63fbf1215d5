/*
 * Checks that only writable calendars are offered as targets, in their given order, and that a
 * label is the title followed by the source in full-width brackets.
 */
#include "settings/TargetChoices.h"

#include <gtest/gtest.h>

TEST(TargetChoices, WritableCalendarsAndLabels)
{
    auto cal = [](const char* id, const char* src, const char* title, bool writable) {
        return CalInfo{
            QString::fromUtf8(id), CalendarRef{QString::fromUtf8(src), QString::fromUtf8(title)}, {}, writable};
    };
    const QList<CalInfo> all = {
        cal("1", "A", "Home", true), cal("2", "A", "Holidays", false), cal("3", "B", "Work", true)};
    const auto chosen = TargetChoices::calendars(all);
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[0].id, "1");
    EXPECT_EQ(chosen[1].id, "3");
    EXPECT_TRUE(TargetChoices::calendars({all[1]}).isEmpty());
    EXPECT_EQ(TargetChoices::label(all[2]), QString::fromUtf8("Work（B）"));
    // The title ends in a variation selector, an invisible character that the label must carry
    // over unchanged.
    const CalendarRef emoji{QStringLiteral("A"), QString::fromUtf8("祝日\u260E\uFE0F")};
    EXPECT_EQ(TargetChoices::label(emoji), QString::fromUtf8("祝日\u260E\uFE0F（A）"));
}
