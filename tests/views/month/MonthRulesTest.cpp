/*
 * Checks the month grid's rules without a window: which text counts as a search, how wheel angles
 * add up to week steps, and where rows and lines lie. The scroller gets a timer that never fires,
 * so the recorded steps come straight from scrollAngle().
 */
#include "views/month/MonthLayout.h"
#include "views/month/MonthScroller.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MonthScroller, SearchingTrimsTheBlanksTheSearchTrims)
{
    const struct {
        QString text;
        bool searching;
    } cases[] = {
        {QString(), false},
        {QStringLiteral(" \t "), false},
        {QString(3, QChar(0x3000)), false},
        {QChar(0x3000) + QStringLiteral("会議") + QChar(0x3000), true},
        {QStringLiteral("a"), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonthScroller::isSearching(c.text), c.searching) << c.text.toStdString();
}

struct NoTimer : MonthScroller::Deferred {
    void start(int, std::function<void()>) override {}
    void cancel() override {}
};

TEST(MonthScroller, PartsOfANotchAddUpToWholeWeeks)
{
    NoTimer timer;
    std::vector<int> steps;
    MonthScroller scroller(timer, {[&](int s) { steps.push_back(s); }, [](double) {}});
    scroller.scrollAngle(120);
    EXPECT_EQ(steps, (std::vector<int>{-1}));
    scroller.scrollAngle(40);
    scroller.scrollAngle(40);
    EXPECT_EQ(steps.size(), 1u);
    scroller.scrollAngle(40);
    EXPECT_EQ(steps, (std::vector<int>{-1, -1}));
    // A turn the other way forgets the part gathered so far.
    scroller.scrollAngle(80);
    // The 80 gathered upwards is dropped, so -80 and -40 make a full -120 and one step. Kept, it
    // would leave the sum at -40 and give none.
    scroller.scrollAngle(-80);
    scroller.scrollAngle(-40);
    EXPECT_EQ(steps, (std::vector<int>{-1, -1, 1}));
    scroller.scrollAngle(-240);
    EXPECT_EQ(steps.size(), 5u);
}

TEST(MonthLayout, RowsAndLinesFromTheOffset)
{
    // Row 0 is the margin row above the visible ones, hence (2 - 1) * 100 + 30 = 130 for row 2;
    // lines start below the header, 28 + 2 * 19 = 66.
    EXPECT_DOUBLE_EQ(MonthLayout::rowTop(0, 100, 0), -100);
    EXPECT_DOUBLE_EQ(MonthLayout::rowTop(1, 100, 0), 0);
    EXPECT_DOUBLE_EQ(MonthLayout::rowTop(2, 100, 30), 130);
    EXPECT_DOUBLE_EQ(MonthLayout::lineTop(28, 19, 0), 28);
    EXPECT_DOUBLE_EQ(MonthLayout::lineTop(28, 19, 2), 66);
}

} // namespace
