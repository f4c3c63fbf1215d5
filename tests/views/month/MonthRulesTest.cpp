#include "views/month/MonthLayout.h"
#include "views/month/MonthScroller.h"

#include <gtest/gtest.h>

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

TEST(MonthLayout, RowsAndLinesFromTheOffset)
{
    EXPECT_DOUBLE_EQ(MonthLayout::rowTop(0, 100, 0), -100);
    EXPECT_DOUBLE_EQ(MonthLayout::rowTop(1, 100, 0), 0);
    EXPECT_DOUBLE_EQ(MonthLayout::rowTop(2, 100, 30), 130);
    EXPECT_DOUBLE_EQ(MonthLayout::lineTop(28, 19, 0), 28);
    EXPECT_DOUBLE_EQ(MonthLayout::lineTop(28, 19, 2), 66);
}

} // namespace
