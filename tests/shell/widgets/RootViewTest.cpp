/*
 * Checks the main window's root view: how stored preferences become column widths and a minimum
 * size, how dragging the divider writes them back, and which centre is shown for each state of
 * calendar access. Each test makes its own model over the demo source, started or not, and a root
 * view reading the fixture's preferences. Preferences are changed directly and then applied with
 * applyLayout(), while access changes go through the model and reach the view by themselves.
 * Widgets that have been replaced may linger until their deferred deletion runs, so some tests
 * flush it before searching the tree.
 */
#include "shell/widgets/RootView.h"
#include "events/DemoSource.h"
#include "kit/widgets/CenterNote.h"
#include "kit/widgets/HoverTipLayer.h"
#include "kit/widgets/ResizeDivider.h"
#include "model/AppModel.h"
#include "permissions/widgets/AccessDeniedView.h"
#include "settings/JsonPrefsStore.h"
#include "views/timegrid/widgets/TimeGridView.h"
#include "views/widgets/BarView.h"
#include "views/widgets/CalendarView.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Holds what models and views borrow: the preferences are passed by pointer and reference, so they
// must outlive both, which they do because tests keep models and views as locals.
class Root : public ::testing::Test {
protected:
    // The model gets a fixed demo time as its clock. Without `start` it stays in its first access
    // state, where the centre still says that access is being checked.
    std::unique_ptr<AppModel> model(bool start)
    {
        auto m = std::make_unique<AppModel>(
            m_demo,
            m_dir.filePath(QStringLiteral("sets.json")),
            [] { return DemoSource::now(); },
            false,
            false,
            &m_prefs);
        if (start)
            m->start(false);
        return m;
    }

    // A fresh directory for each test, so sets saved by one are never read by another.
    QTemporaryDir m_dir;
    std::shared_ptr<DemoSource> m_demo = std::make_shared<DemoSource>();
    JsonPrefsStore m_prefs{QString()};
};

TEST_F(Root, ColumnsTakeTheirWidthsAndTheWindowItsMinimum)
{
    auto m = model(true);
    RootView root(*m, m_prefs);
    root.resize(1360, 820);
    root.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(root.sidebar()->width(), 232);
    EXPECT_EQ(root.taskColumn()->width(), 248);
    EXPECT_EQ(root.minimumLayoutSize(), QSize(1258, 680));
    EXPECT_NE(root.calendarView(), nullptr);

    struct Case {
        bool hidden;
        bool collapsed;
        double width;
        int minWidth;
    };
    // From the default 1258, hiding the sidebar saves its 232 and 1 more beside it, giving 1025.
    // Collapsing the tasks saves 248 - 44 = 204, giving 1054. Both together give 821, and the
    // stored 300 does not count while the sidebar is hidden. A shown sidebar of 300 adds 68,
    // giving 1326.
    const Case cases[] = {
        {true, false, 232, 1025},
        {false, true, 232, 1054},
        {true, true, 300, 821},
        {false, false, 300, 1326},
    };
    for (const Case& c : cases) {
        m_prefs.setValue(QStringLiteral("sidebarHidden"), c.hidden);
        m_prefs.setValue(QStringLiteral("tasksCollapsed"), c.collapsed);
        m_prefs.setValue(QStringLiteral("sidebarWidth"), c.width);
        // The store is written behind the view's back, so the view has to be told to read it
        // again.
        root.applyLayout();
        EXPECT_EQ(root.minimumLayoutSize().width(), c.minWidth);
        EXPECT_EQ(root.minimumWidth(), c.minWidth);
        // isHidden() tells whether the widget itself was hidden, whatever the state of its
        // parents.
        EXPECT_EQ(root.sidebar()->isHidden(), c.hidden);
        EXPECT_EQ(root.taskColumn()->width(), c.collapsed ? 44 : 248);
    }

    // Outside the divider's range is shown as stored; what no widget can take reads as the default.
    m_prefs.setValue(QStringLiteral("sidebarHidden"), false);
    m_prefs.setValue(QStringLiteral("tasksCollapsed"), false);
    // 150 and 500 lie outside the 200 to 400 a drag can reach and are still used as stored. A
    // negative width and 1e12 cannot be a widget's width, so both fall back to 232.
    for (const auto& [stored, shown] : {std::pair{150.0, 150.0}, {500.0, 500.0}, {-20.0, 232.0}, {1e12, 232.0}}) {
        SCOPED_TRACE(stored);
        m_prefs.setValue(QStringLiteral("sidebarWidth"), stored);
        root.applyLayout();
        EXPECT_DOUBLE_EQ(root.sidebarWidth(), shown);
        EXPECT_EQ(root.sidebar()->width(), static_cast<int>(shown));
    }
}

TEST_F(Root, DividerDragStaysInItsRangeAndStartsFromWhereItEnded)
{
    auto m = model(true);
    RootView root(*m, m_prefs);
    root.resize(1600, 820);
    root.show();
    QCoreApplication::processEvents();
    auto* divider = root.findChild<ResizeDivider*>();
    ASSERT_NE(divider, nullptr);
    QWidget* grip = divider->grip();
    const QPoint mid(4, 100);
    // Presses, moves in two steps and releases at the end point, so the divider sees a movement
    // under way and not a single jump.
    const auto drag = [&](int dx) {
        QTest::mousePress(grip, Qt::LeftButton, {}, mid);
        QTest::mouseMove(grip, mid + QPoint(dx / 2, 0));
        QTest::mouseMove(grip, mid + QPoint(dx, 0));
        QTest::mouseRelease(grip, Qt::LeftButton, {}, mid + QPoint(dx, 0));
    };
    drag(500);
    // 232 + 500 would be 732, so the drag stops at 400.
    EXPECT_DOUBLE_EQ(root.sidebarWidth(), 400);
    drag(-50);
    // 400 - 50 = 350. Had the divider kept the 732 of the pointer, this drag would have ended at
    // 400 again.
    EXPECT_DOUBLE_EQ(root.sidebarWidth(), 350);
    drag(-1000);
    EXPECT_DOUBLE_EQ(root.sidebarWidth(), 200);
    // The lower limit, not the far point the pointer reached, is what gets stored.
    EXPECT_EQ(m_prefs.value(QStringLiteral("sidebarWidth")).toDouble(), 200);
}

TEST_F(Root, CentreFollowsTheAccessState)
{
    auto m = model(false);
    RootView root(*m, m_prefs);
    // Reads the captions from the tree at each call, so a replaced centre that is still waiting
    // for deletion would be counted too.
    const auto buttons = [&root] {
        QStringList texts;
        for (const QPushButton* b : root.centre()->findChildren<QPushButton*>())
            texts << b->text();
        return texts;
    };
    // Looks through the notes as well as the labels, since a CenterNote's own text is not found by
    // the search for QLabel.
    const auto shows = [&root](const QString& text) {
        for (const QLabel* l : root.centre()->findChildren<QLabel*>()) {
            if (l->text() == text)
                return true;
        }
        for (const CenterNote* n : root.centre()->findChildren<CenterNote*>()) {
            if (n->text() == text)
                return true;
        }
        return false;
    };
    EXPECT_EQ(root.calendarView(), nullptr);
    EXPECT_TRUE(shows(QStringLiteral("カレンダーへのアクセスを確認中…")));

    m->setAccess(AccessState::NotAsked);
    // Runs the pending deleteLater() calls. Otherwise the widgets of the previous centre could
    // still be found, and buttons() could mix two states.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shows(QStringLiteral("カレンダーへのアクセスを許可してください")));
    EXPECT_EQ(buttons(), QStringList{QStringLiteral("許可する")});

    m->setAccess(AccessState::Denied);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(root.calendarView(), nullptr);
    EXPECT_TRUE(shows(QStringLiteral("カレンダーに接続できません")));
    EXPECT_TRUE(buttons().contains(QStringLiteral("再試行")));
    // Once access is refused the way on is a retry, so the button of the state before must be
    // gone.
    EXPECT_FALSE(buttons().contains(QStringLiteral("許可する")));

    m->setAccess(AccessState::Granted);
    QCoreApplication::processEvents();
    EXPECT_NE(root.calendarView(), nullptr);
}

TEST_F(Root, HoveredBarsPublishTheirTitleToTheWindowsTipLayer)
{
    auto m = model(true);
    RootView root(*m, m_prefs);
    root.resize(1360, 820);
    root.show();
    QCoreApplication::processEvents();
    ASSERT_NE(root.calendarView(), nullptr);
    // Builds the bars now, as the grid may otherwise still have its rebuild ahead of it.
    root.calendarView()->timeGrid()->rebuildNow();
    const QList<BarView*> bars = root.findChildren<BarView*>();
    ASSERT_FALSE(bars.isEmpty());
    BarView* bar = bars.first();
    HoverTipLayer* layer = HoverTipLayer::layerFor(bar);
    ASSERT_NE(layer, nullptr);
    // Sent straight to the bar, so the test depends neither on the real pointer nor on where the
    // window lies.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(bar, &enter);
    EXPECT_EQ(layer->currentLabel(), bar);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(bar, &leave);
    // Leaving has to clear the layer, or a tip would stay up for a bar that is no longer under the
    // pointer.
    EXPECT_EQ(layer->currentLabel(), nullptr);
}

// A window drawn right after the access state changed (as a capture may be) shows the new centre only.
TEST_F(Root, ReplacedCentreIsHiddenAtOnce)
{
    auto m = model(false);
    RootView root(*m, m_prefs);
    root.resize(1360, 820);
    root.show();
    m->setAccess(AccessState::Granted);
    // Taken without running the event loop after the change, so an old centre may still be among
    // the children. It is allowed to exist but not to be visible.
    const QList<QWidget*> shown = root.centre()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : shown) {
        if (w->isVisible()) {
            EXPECT_EQ(w, root.calendarView()) << w->metaObject()->className();
        }
    }
}

// The refused notice leads its settings button with the "open_in_new" icon at 16 points.
TEST_F(Root, SettingsButtonOfTheRefusedNoticeHasItsIcon)
{
    AccessDeniedView view(true, {}, [] {}, {});
    QPushButton* open = nullptr;
    for (QPushButton* b : view.findChildren<QPushButton*>()) {
        // Found by its caption because the notice may have other buttons; the assertion below
        // stops the test if none matches.
        if (b->text() == QStringLiteral("設定を開く"))
            open = b;
    }
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->icon().isNull());
    EXPECT_EQ(open->iconSize(), QSize(16, 16));
}

} // namespace
