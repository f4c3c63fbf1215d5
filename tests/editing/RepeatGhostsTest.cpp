/*
 * Checks the preview events shown while a repeat is being set up. They are worked out from the
 * draft alone, inside the loaded range, and share one fixed id.
 */
#include "editing/RepeatGhosts.h"

#include <gtest/gtest.h>

TEST(RepeatGhosts, FollowTheRuleWithinTheLoadedRange)
{
    const AppCalendar c;
    const TimeRange month{c.date(2026, 9, 1), c.date(2026, 10, 1)};
    EventDraft draft(QString(), c.date(2026, 9, 10, 9), c.date(2026, 9, 10, 10), false, QStringLiteral("c1"));
    EXPECT_TRUE(RepeatGhosts::make(draft, false, month, c).isEmpty());

    draft.repeatChoice = RepeatChoice::Daily;
    // With false the draft's own day is left out; with true, as below, it is included, which makes
    // 21.
    QList<EventInfo> ghosts = RepeatGhosts::make(draft, false, month, c);
    ASSERT_EQ(ghosts.size(), 20); // 11th … 30th: the event shows its own first day
    EXPECT_EQ(ghosts.front().start, c.date(2026, 9, 11, 9));
    EXPECT_EQ(ghosts.front().title, QStringLiteral("新規予定"));
    EXPECT_EQ(ghosts.front().eventID, QStringLiteral("plenna-repeat-preview"));
    EXPECT_EQ(RepeatGhosts::make(draft, true, month, c).size(), 21);

    draft.repeatEnd = RepeatEnd::upTo(c.date(2026, 9, 15));
    ghosts = RepeatGhosts::make(draft, false, month, c);
    // The end date is itself included although it is given as midnight: 11 to 15 September.
    ASSERT_EQ(ghosts.size(), 5);
    EXPECT_EQ(ghosts.back().start, c.date(2026, 9, 15, 9));

    draft.repeatEnd = RepeatEnd::after(3);
    draft.repeatChoice = RepeatChoice::Biweekly;
    ghosts = RepeatGhosts::make(draft, true, month, c);
    // Every two weeks from the 10th gives 10 September, 24 September and 8 October.
    ASSERT_EQ(ghosts.size(), 2); // 10th and 24th; the third falls outside the month
    EXPECT_EQ(ghosts.back().start, c.date(2026, 9, 24, 9));

    draft.repeatChoice = RepeatChoice::Custom;
    // A custom rule gives no preview, not even for the first day.
    EXPECT_TRUE(RepeatGhosts::make(draft, true, month, c).isEmpty());

    // A long range never makes more than 500.
    draft.repeatChoice = RepeatChoice::Daily;
    draft.repeatEnd = RepeatEnd::never();
    const TimeRange years{c.date(2026, 1, 1), c.date(2030, 1, 1)};
    // Daily repeats up to the end of 2029 would come to over 1,200.
    EXPECT_EQ(RepeatGhosts::make(draft, false, years, c).size(), RepeatGhosts::kMax);
}
