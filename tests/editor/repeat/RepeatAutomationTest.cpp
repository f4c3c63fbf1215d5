/*
 * Checks how short text values drive the repeat part of an event draft. applyRepeat splits a value
 * such as "weekly:3" into a repeat choice and an optional count and writes both to the draft,
 * while popover matches a whole word to one of two popovers.
 */
#include "editor/RepeatAutomation.h"

#include <gtest/gtest.h>

TEST(RepeatAutomation, RepeatValueSetsTheChoiceAsItIsAndAClampedCount)
{
    // Empty pieces between colons are skipped, so "::daily::7" reads as daily and 7. A count that
    // parses is clamped to 1..999, so 5000 becomes 999, but one too long for an integer does not
    // parse and leaves the repeat endless. Choice and count are read independently: "nonsense:3"
    // gives no repeat yet still stores the end after 3.
    struct Case {
        const char* value;
        RepeatChoice choice;
        RepeatEnd end;
    } cases[] = {
        {"weekly:3", RepeatChoice::Weekly, RepeatEnd::after(3)},
        {"biweekly", RepeatChoice::Biweekly, RepeatEnd::never()},
        // "every" is stored without the popover and keeps the draft's own frequency and interval.
        {"every", RepeatChoice::Every, RepeatEnd::never()},
        {"custom:5", RepeatChoice::Custom, RepeatEnd::after(5)},
        {"::daily::7", RepeatChoice::Daily, RepeatEnd::after(7)},
        // A count the field could not hold would be written as an impossible rule.
        {"daily:0", RepeatChoice::Daily, RepeatEnd::after(1)},
        {"daily:-4", RepeatChoice::Daily, RepeatEnd::after(1)},
        {"daily:5000", RepeatChoice::Daily, RepeatEnd::after(999)},
        {"daily:99999999999999999999", RepeatChoice::Daily, RepeatEnd::never()},
        {"daily:x", RepeatChoice::Daily, RepeatEnd::never()},
        {"Weekly", RepeatChoice::None, RepeatEnd::never()},
        {"nonsense:3", RepeatChoice::None, RepeatEnd::after(3)},
        {"", RepeatChoice::None, RepeatEnd::never()},
        {":::", RepeatChoice::None, RepeatEnd::never()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EventDraft draft;
        RepeatAutomation::applyRepeat(draft, QString::fromUtf8(c.value));
        EXPECT_EQ(draft.repeatChoice, c.choice);
        EXPECT_EQ(draft.repeatEnd, c.end);
        // These two hold for every row, "every" and "custom" included, because applyRepeat writes
        // only the choice and the end.
        EXPECT_EQ(draft.repeatFreq, RepeatFreq::Weekly);
        EXPECT_EQ(draft.repeatInterval, 1);
    }
}

TEST(RepeatAutomation, PopoverNamesOnlyTheTwoPopovers)
{
    // The match is exact and case-sensitive, so a value with a count such as "repeat:1" names no
    // popover.
    EXPECT_EQ(RepeatAutomation::popover(QStringLiteral("repeat")), RepeatAutomation::Popover::Repeat);
    EXPECT_EQ(RepeatAutomation::popover(QStringLiteral("alarm")), RepeatAutomation::Popover::Alarm);
    for (const char* other : {"", "Repeat", "alert", "repeat:1"})
        EXPECT_EQ(RepeatAutomation::popover(QString::fromUtf8(other)), RepeatAutomation::Popover::None) << other;
}
