/*
 * Drives a shown calendar pane through the model and checks what it displays: the content widget
 * of each view mode, the cross-fade between contents, the sliding pill of the mode switch, and the
 * size and colours of the title row. Each pane is built with motion either on or reduced, which
 * decides whether a change animates or lands at once. Running fades are counted as CrossFade
 * objects below the pane, so a finished fade must also have removed its object.
 */
#include "GridFixture.h"

#include "kit/widgets/CenterNote.h"
#include "kit/widgets/SegmentButton.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "views/list/widgets/EventListView.h"
#include "views/month/widgets/MonthView.h"
#include "views/timegrid/widgets/TimeGridView.h"
#include "views/widgets/CalendarView.h"
#include "views/widgets/CrossFade.h"
#include "views/widgets/ModeSwitch.h"
#include "views/widgets/Motion.h"
#include "views/year/widgets/YearView.h"

#include <QLabel>
#include <QTest>

namespace {

class WholePane : public GridFixture {
protected:
    // The override is static and would otherwise carry over into later tests.
    void TearDown() override { Motion::setOverride(std::nullopt); }
    std::unique_ptr<CalendarView> pane(bool motion)
    {
        // The override states that motion is reduced, the opposite of the argument. It is set
        // before the pane exists, so that construction and the first show obey it too.
        Motion::setOverride(!motion);
        auto p = std::make_unique<CalendarView>(model());
        p->resize(1100, 800);
        p->show();
        QCoreApplication::processEvents();
        return p;
    }
    static int fades(const CalendarView& p) { return static_cast<int>(p.findChildren<CrossFade*>().size()); }
};

TEST_F(WholePane, EveryModeDrawsItsView)
{
    auto p = pane(false);
    for (ViewMode mode : ViewModes::allCases()) {
        model().setViewMode(mode);
        QCoreApplication::processEvents();
        ASSERT_NE(p->content(), nullptr);
        EXPECT_EQ(p->content()->objectName(), CalendarView::contentIdentity(mode));
        EXPECT_TRUE(p->content()->isVisible());
        EXPECT_TRUE(p->modeButton(mode)->isSelected());
        EXPECT_EQ(qobject_cast<CenterNote*>(p->content()), nullptr) << ViewModes::rawValue(mode).toStdString();
    }
    model().setViewMode(ViewMode::Quarter);
    // No events are processed after the mode is set, so the content has to be swapped within the
    // setter call.
    EXPECT_NE(qobject_cast<MonthView*>(p->content()), nullptr);
    model().setViewMode(ViewMode::Year);
    EXPECT_NE(qobject_cast<YearView*>(p->content()), nullptr);
    model().setViewMode(ViewMode::List);
    EXPECT_NE(qobject_cast<EventListView*>(p->content()), nullptr);
}

TEST_F(WholePane, CrossFadesOnlyWhenTheContentIsReplaced)
{
    auto p = pane(true);
    TimeGridView* grid = p->timeGrid();
    model().setViewMode(ViewMode::Day);
    // The day view reuses the grid widget already shown, so there is nothing to fade, though the
    // pill still slides to another button.
    EXPECT_EQ(p->timeGrid(), grid);
    EXPECT_EQ(fades(*p), 0);
    EXPECT_TRUE(p->modeSwitch()->isSliding());

    model().setViewMode(ViewMode::Year);
    EXPECT_EQ(fades(*p), 1);
    // Waits out the longer of the two animations, with 100 ms to spare, before both are expected
    // to have ended.
    QTest::qWait(std::max(CrossFade::kDurationMs, ModeSwitch::kSlideMs) + 100);
    EXPECT_EQ(fades(*p), 0);
    EXPECT_FALSE(p->modeSwitch()->isSliding());
    EXPECT_EQ(p->modeSwitch()->pillRect(), p->modeSwitch()->pillTarget());
}

TEST_F(WholePane, ReducedMotionChangesAtOnce)
{
    auto p = pane(false);
    model().setViewMode(ViewMode::List);
    EXPECT_EQ(fades(*p), 0);
    EXPECT_FALSE(p->modeSwitch()->isSliding());
    // The pill rests 2 points inside its button on every side.
    const QRectF list = QRectF(p->modeButton(ViewMode::List)->geometry()).adjusted(2, 2, -2, -2);
    EXPECT_EQ(p->modeSwitch()->pillRect(), list);
}

TEST(ModeSpring, SettlesWithoutVisibleOvershoot)
{
    EXPECT_DOUBLE_EQ(ModeSwitch::spring(0), 0);
    // spring() takes seconds while kSlideMs is in milliseconds, hence the division. By the end of
    // the slide the curve must be within 0.002 of its target.
    EXPECT_NEAR(ModeSwitch::spring(ModeSwitch::kSlideMs / 1000.0), 1, 0.002);
    double peak = 0;
    // Samples the curve every 5 ms; the peak may pass the target by less than one percent.
    for (int ms = 0; ms <= ModeSwitch::kSlideMs; ms += 5)
        peak = std::max(peak, ModeSwitch::spring(ms / 1000.0));
    EXPECT_LT(peak, 1.01);
    EXPECT_GT(ModeSwitch::spring(0.15), 0.8);
}

TEST_F(WholePane, TitleRowFollowsTheTextSize)
{
    auto p = pane(false);
    EXPECT_EQ(p->titleRow()->height(), 30);
    model().setLocal([](LocalPrefs& l) { l.textSize = LocalPrefs::TextSize::XLarge; });
    QCoreApplication::processEvents();
    // The second round handles events posted during the first, before the row is measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(p->titleRow()->height(), 33);
    EXPECT_NEAR(UIType::sizeOf(p->titleLabel()->font()), 19.2, 0.01);
    EXPECT_NEAR(UIType::sizeOf(p->nowLabel()->font()), 16.8, 0.01);
    // The title keeps its ideal size: never cut.
    EXPECT_GE(p->titleLabel()->width(), p->titleLabel()->sizeHint().width());
    // The text scale is shared beyond this pane, so the standard size is put back, which also
    // shows that the row shrinks again.
    model().setLocal([](LocalPrefs& l) { l.textSize = LocalPrefs::TextSize::Standard; });
    QCoreApplication::processEvents();
    EXPECT_EQ(p->titleRow()->height(), 30);
}

TEST_F(WholePane, AClickInTheYearViewReplacesItSafely)
{
    auto p = pane(true);
    model().setViewMode(ViewMode::Year);
    QCoreApplication::processEvents();
    auto* year = qobject_cast<YearView*>(p->content());
    ASSERT_NE(year, nullptr);
    // Showing a month from inside the year view's own handler replaces the view after the handler returns.
    model().showMonth(at(1, 0));
    EXPECT_EQ(p->content()->objectName(), QStringLiteral("month"));
    // The outgoing view may live on while it fades, so its removal is checked only after the
    // fade's full time.
    QTest::qWait(CrossFade::kDurationMs + 100);
    EXPECT_EQ(p->findChildren<YearView*>().size(), 0);
}

TEST_F(WholePane, ANewAppearanceRecoloursTheTitleRow)
{
    auto p = pane(false);
    const QPalette before = QApplication::palette();
    // The scheme changes before the palette: the window colour below is read from
    // Theme::current(), and widgets that hear of the new palette must already find the dark table.
    Theme::setScheme(Theme::Scheme::Dark);
    QPalette dark = before;
    dark.setColor(QPalette::Window, Theme::current().windowBackground);
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    EXPECT_EQ(p->titleLabel()->palette().color(QPalette::WindowText), Theme::dark().primary);
    EXPECT_EQ(p->nowLabel()->palette().color(QPalette::WindowText), Theme::dark().secondary);
    // Scheme and palette belong to the whole application, so both are restored for the tests that
    // follow.
    Theme::setScheme(Theme::Scheme::Light);
    QApplication::setPalette(before);
}

} // namespace
