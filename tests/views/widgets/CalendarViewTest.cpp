/*
 * Drives the whole calendar pane by mouse and checks the model and the pane's labels together.
 * Each pane test builds a fresh pane over the fixture's model, which starts in week mode on the
 * demo week. Clicks on the mode, period and header controls change the model's view mode or
 * anchor, and the title must then match. A separate test covers the shading of a segment button,
 * which needs no model.
 */
#include "GridFixture.h"

#include "kit/widgets/SegmentButton.h"
#include "views/timegrid/widgets/TimeGridHeader.h"
#include "views/timegrid/widgets/TimeGridView.h"
#include "views/widgets/CalendarView.h"

#include <QLabel>
#include <QTest>

namespace {

class Pane : public GridFixture {
protected:
    // Shows the pane and runs pending events once, so that it has its size and has handled its
    // show events before a test reads labels or clicks. The caller owns the pane, which refers to
    // the fixture's model and so has to go first.
    std::unique_ptr<CalendarView> pane()
    {
        auto p = std::make_unique<CalendarView>(model());
        p->resize(1100, 800);
        p->show();
        QCoreApplication::processEvents();
        return p;
    }
};

TEST_F(Pane, TitleRowShowsThePeriodAndTheTime)
{
    auto p = pane();
    // The end of the range leaves out what it shares with the start: here the year, and for 5 to
    // 11 October the month as well.
    EXPECT_EQ(p->titleLabel()->text(), QStringLiteral("2026年9月28日〜10月4日"));
    EXPECT_EQ(p->nowLabel()->text(), QStringLiteral("13:40"));
    EXPECT_EQ(p->nowLabel()->toolTip(), QStringLiteral("いま 09/29（火） 13:40"));
}

TEST_F(Pane, ModeSwitchKeepsTheGridBetweenDayAndWeekOnly)
{
    auto p = pane();
    TimeGridView* week = p->timeGrid();
    ASSERT_NE(week, nullptr);
    EXPECT_TRUE(p->modeButton(ViewMode::Week)->isSelected());
    // The expanded all-day row serves as a marker: it survives the switch to day mode because the
    // same grid stays in place.
    week->setAllDayExpanded(true);

    QTest::mouseClick(p->modeButton(ViewMode::Day), Qt::LeftButton);
    EXPECT_EQ(model().viewMode(), ViewMode::Day);
    EXPECT_EQ(p->timeGrid(), week);
    EXPECT_TRUE(p->timeGrid()->allDayExpanded());
    EXPECT_EQ(p->titleLabel()->text(), QStringLiteral("2026年9月29日（火）"));

    QTest::mouseClick(p->modeButton(ViewMode::Month), Qt::LeftButton);
    EXPECT_EQ(model().viewMode(), ViewMode::Month);
    EXPECT_EQ(p->timeGrid(), nullptr);
    ASSERT_NE(p->content(), nullptr);
    EXPECT_EQ(p->content()->objectName(), QStringLiteral("month"));
    EXPECT_TRUE(p->modeButton(ViewMode::Month)->isSelected());
    EXPECT_FALSE(p->modeButton(ViewMode::Week)->isSelected());

    // Going through month mode dropped the grid, so the pane is asked for its grid again instead
    // of reusing `week`.
    QTest::mouseClick(p->modeButton(ViewMode::Week), Qt::LeftButton);
    ASSERT_NE(p->timeGrid(), nullptr);
    // A new grid starts collapsed.
    EXPECT_FALSE(p->timeGrid()->allDayExpanded());
}

TEST_F(Pane, PeriodButtonsMoveByTheModesUnit)
{
    auto p = pane();
    QTest::mouseClick(p->nextButton(), Qt::LeftButton);
    EXPECT_EQ(p->titleLabel()->text(), QStringLiteral("2026年10月5日〜11日"));
    QTest::mouseClick(p->modeButton(ViewMode::Day), Qt::LeftButton);
    QTest::mouseClick(p->previousButton(), Qt::LeftButton);
    // The anchor moved a week to Tuesday 6 October; a day back in day mode is Monday.
    EXPECT_EQ(model().anchor(), model().calendar().date(2026, 10, 5));
    EXPECT_EQ(p->titleLabel()->text(), QStringLiteral("2026年10月5日（月）"));
}

TEST_F(Pane, HeaderClickInWeekShowsThatDay)
{
    auto p = pane();
    TimeGridView* g = p->timeGrid();
    ASSERT_NE(g, nullptr);
    // Rebuilds at once, so that the gutter and column width read next belong to the current
    // layout.
    g->rebuildNow();
    // Two full columns past the gutter plus 30 lands in the third column. The week starts on
    // Monday the 28th, so that is Wednesday the 30th.
    const int x = static_cast<int>(g->gutter() + g->colW() * 2 + 30);
    QTest::mouseClick(g->header(), Qt::LeftButton, {}, QPoint(x, 14));
    EXPECT_EQ(model().viewMode(), ViewMode::Day);
    EXPECT_EQ(model().anchor(), at(30, 0));
    EXPECT_EQ(p->titleLabel()->text(), QStringLiteral("2026年9月30日（水）"));
}

TEST(SegmentButtonLook, ShadeFollowsHoverPressAndSelection)
{
    SegmentButton b(QStringLiteral("週"), QSize(56, 30));
    b.show();
    EXPECT_DOUBLE_EQ(b.shadeOpacity(), 0);
    // The hover events are sent by hand, so the result doesn't depend on where the real pointer
    // is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&b, &enter);
    EXPECT_DOUBLE_EQ(b.shadeOpacity(), 0.12);
    b.setDown(true);
    EXPECT_DOUBLE_EQ(b.shadeOpacity(), 0.22);
    // Selection outranks hover and press: the shade drops from 0.22 to 0 although the button is
    // still down and hovered.
    b.setSelected(true);
    EXPECT_DOUBLE_EQ(b.shadeOpacity(), 0);
    b.setSelected(false);
    b.setDown(false);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&b, &leave);
    EXPECT_DOUBLE_EQ(b.shadeOpacity(), 0);
}

TEST_F(Pane, ModeButtonsCarryTheirHelp)
{
    auto p = pane();
    EXPECT_TRUE(p->modeButton(ViewMode::Week)->toolTip().startsWith(QStringLiteral("週で見る（")));
}

} // namespace
