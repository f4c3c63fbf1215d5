#include "MonthFixture.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QVariantAnimation>
#include <QWheelEvent>

namespace {

class Wheel : public MonthFixture {
protected:
    /// Sends a wheel event to `target` at `at`; true when something consumed it.
    static bool wheel(QWidget* target, QPoint at, QPoint pixel, QPoint angle)
    {
        QWheelEvent e(QPointF(at),
                      QPointF(target->mapToGlobal(at)),
                      pixel,
                      angle,
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
        // Plain widgets ignore the wheel: an event still accepted afterwards was taken by the grid.
        QApplication::sendEvent(target, &e);
        return e.isAccepted();
    }
    /// Weeks the grid's first day moved since the test began.
    int weeksMoved() const
    {
        return m_model->calendar().daysBetween(m_firstDay, m_model->monthDaysWithMargin().first()) / 7;
    }
    void begin()
    {
        show(100);
        m_firstDay = model().monthDaysWithMargin().first();
    }
    QPoint middle() const { return m_view->gridArea()->rect().center(); }

    Instant m_firstDay;
};

TEST_F(Wheel, PreciseDeltasFollowTheFingersInWholeWeeks)
{
    begin();
    MonthView& v = *m_view;
    EXPECT_TRUE(wheel(v.gridArea(), middle(), QPoint(0, 250), QPoint(0, 250)));
    EXPECT_EQ(weeksMoved(), -2);
    EXPECT_DOUBLE_EQ(v.offset(), 50);
    // The rows follow the offset: the margin row above slides into view.
    EXPECT_EQ(v.rows()[0]->geometry().top(), 50 - 100);
    v.scroller().snap();
    EXPECT_EQ(weeksMoved(), -2) << "50 is not past half a row";
    EXPECT_EQ(v.restAnimation()->endValue().toDouble(), 0);

    v.restAnimation()->stop();
    v.scroller().stop();
    EXPECT_TRUE(wheel(v.gridArea(), middle(), QPoint(0, 60), QPoint(0, 60)));
    EXPECT_EQ(weeksMoved(), -2);
    v.scroller().snap();
    EXPECT_EQ(weeksMoved(), -3) << "60 is past half a row";
}

TEST_F(Wheel, TheSnapRunsAfterTheLastPreciseEventAndComesToRest)
{
    begin();
    MonthView& v = *m_view;
    EXPECT_TRUE(wheel(v.gridArea(), middle(), QPoint(0, -30), QPoint(0, -30)));
    EXPECT_TRUE(wheel(v.gridArea(), middle(), QPoint(0, -40), QPoint(0, -40)));
    EXPECT_EQ(weeksMoved(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(weeksMoved(), 1, 1000);
    QTRY_COMPARE_WITH_TIMEOUT(v.offset(), 0.0, 1000);
    EXPECT_EQ(v.rows()[1]->geometry().top(), 0);
}

TEST_F(Wheel, ANotchStepsOneWeekAndEasesBack)
{
    begin();
    MonthView& v = *m_view;
    EXPECT_TRUE(wheel(v.gridArea(), middle(), QPoint(), QPoint(0, -120)));
    EXPECT_EQ(weeksMoved(), 1);
    EXPECT_DOUBLE_EQ(v.restAnimation()->startValue().toDouble(), 100);
    EXPECT_EQ(v.restAnimation()->duration(), 180);

    EXPECT_TRUE(wheel(v.gridArea(), middle(), QPoint(30, 0), QPoint(120, 0))) << "horizontal input is consumed";
    EXPECT_EQ(weeksMoved(), 1);
}

TEST_F(Wheel, OtherWindowsAndTheSearchPanelKeepTheirInput)
{
    begin();
    QWidget other;
    other.setObjectName(QStringLiteral("settings"));
    other.resize(200, 200);
    other.show();
    EXPECT_FALSE(wheel(&other, QPoint(50, 50), QPoint(), QPoint(0, 120)));
    EXPECT_EQ(weeksMoved(), 0);

    // A sheet over the window keeps the grid still.
    {
        QDialog sheet(m_window.get());
        sheet.setWindowModality(Qt::WindowModal);
        sheet.show();
        EXPECT_FALSE(wheel(m_view->gridArea(), middle(), QPoint(), QPoint(0, 120)));
    }
    EXPECT_EQ(weeksMoved(), 0);

    // The results panel's corner: taken while a real search is up, not for a search of blanks alone.
    const QPoint corner(m_view->width() - 100, 40);
    model().setSearchText(QStringLiteral("定例"));
    EXPECT_FALSE(wheel(m_view, corner, QPoint(), QPoint(0, 120)));
    model().setSearchText(QString(2, QChar(0x3000)) + QLatin1Char('\t'));
    EXPECT_TRUE(wheel(m_view, corner, QPoint(), QPoint(0, 120)));
    EXPECT_EQ(weeksMoved(), -1);
}

} // namespace
