/*
 * Drives a shown YearView with synthetic mouse events and checks what reaches the shared model:
 * selected day, view mode and anchor. Each test starts from a 1000 × 700 view already in Year
 * mode. Click positions come from the canvas's own grid, so the tests hold no pixel coordinates
 * for days.
 */
#include "views/widgets/GridFixture.h"

#include "views/year/widgets/YearCanvas.h"
#include "views/year/widgets/YearView.h"

#include <QTest>

namespace {

class Year : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        model().setViewMode(ViewMode::Year);
        m_view = std::make_unique<YearView>(model());
        m_view->resize(1000, 700);
        m_view->show();
        QCoreApplication::processEvents();
    }
    YearCanvas& canvas() { return *m_view->canvas(); }
    // Tries the 42 slots (6 weeks of 7) of the day's month until dayAt() gives the day back. A
    // miss records a failure but doesn't stop the test, which goes on with point (0, 0).
    QPoint centreOf(Instant day)
    {
        const auto g = canvas().grid();
        const int month = model().calendar().parts(day).month - 1;
        for (int slot = 0; slot < 42; ++slot) {
            const QPoint c = g.daySlot(month, slot).center().toPoint();
            if (canvas().dayAt(c) == day)
                return c;
        }
        ADD_FAILURE() << "day not in the grid";
        return {};
    }

    std::unique_ptr<YearView> m_view;
};

TEST_F(Year, ColumnsFollowTheWidth)
{
    // 760 is the first width with four columns, each (760 − 48 − 3 × 28) / 4 = 157 wide.
    canvas().fitWidth(759);
    EXPECT_EQ(canvas().grid().columns, 3);
    canvas().fitWidth(760);
    EXPECT_EQ(canvas().grid().columns, 4);
    EXPECT_EQ(canvas().height(), static_cast<int>(std::ceil(canvas().grid().height())));
}

TEST_F(Year, AClickSelectsADayAndStaysInTheYear)
{
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, centreOf(at(10, 0)));
    EXPECT_EQ(model().selectedDay(), at(10, 0));
    EXPECT_EQ(model().viewMode(), ViewMode::Year);
    // A slot of a neighbouring month is empty.
    const QPoint firstSlot = canvas().grid().daySlot(8, 0).center().toPoint();
    // Month indexes start at 0, so 8 is September; its first slot precedes the 1st.
    EXPECT_FALSE(canvas().dayAt(firstSlot).has_value());
}

TEST_F(Year, ADoubleClickOpensTheDay)
{
    QTest::mouseDClick(&canvas(), Qt::LeftButton, {}, centreOf(at(10, 0)));
    EXPECT_EQ(model().viewMode(), ViewMode::Day);
    EXPECT_EQ(model().anchor(), at(10, 0));
}

TEST_F(Year, AMonthsNameOpensTheMonth)
{
    // Index 2 is March, hence month 3 in the expected anchor.
    const QPoint name = canvas().titleRect(2).center().toPoint();
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, name);
    EXPECT_EQ(model().viewMode(), ViewMode::Month);
    EXPECT_EQ(model().anchor(), model().calendar().date(2026, 3, 1));
}

TEST_F(Year, DayHelpNamesTheCount)
{
    QMap<Instant, int> counts;
    counts.insert(at(10, 0), 3);
    model().setYearCounts(counts);
    EXPECT_EQ(canvas().dayHelp(at(10, 0)), QStringLiteral("09/10（木）、予定3件（ダブルクリックで日表示）"));
    EXPECT_EQ(canvas().dayHelp(at(11, 0)), QStringLiteral("09/11（金）、予定なし（ダブルクリックで日表示）"));
    EXPECT_EQ(YearCanvas::weekdayNames().first(), QStringLiteral("日"));
}

} // namespace
