#include "GridFixture.h"

#include "core/TextScale.h"
#include "kit/widgets/Theme.h"
#include "support/WaitUntil.h"
#include "tasks/DemoTasks.h"
#include "tasks/TasksModel.h"
#include "views/timegrid/widgets/AllDayRowView.h"
#include "views/timegrid/widgets/EventBlock.h"
#include "views/timegrid/widgets/LiftedBlock.h"
#include "views/timegrid/widgets/TimeGridCanvas.h"
#include "views/timegrid/widgets/TimeGridHeader.h"
#include "views/timegrid/widgets/TimeGridView.h"
#include "views/widgets/BarView.h"
#include "views/widgets/EventLook.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <functional>

namespace {

class TimeGrid : public GridFixture {
protected:
    /// A shown grid whose day columns are exactly 100 points wide.
    std::unique_ptr<TimeGridView> grid(int columnWidth = 100)
    {
        auto g = std::make_unique<TimeGridView>(model());
        g->resize(1000, 800);
        g->show();
        settle(*g);
        const int viewport = g->scrollArea()->viewport()->width();
        g->resize(1000 + static_cast<int>(g->gutter()) + columnWidth * static_cast<int>(g->days().size()) - viewport,
                  800);
        settle(*g);
        return g;
    }
    static void settle(TimeGridView& g)
    {
        QCoreApplication::sendPostedEvents();
        g.rebuildNow();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    static EventBlock* block(TimeGridView& g, const QString& title)
    {
        for (EventBlock* b : g.canvas()->blocks()) {
            if (b->event().title == title)
                return b;
        }
        ADD_FAILURE() << "no block " << title.toStdString();
        return nullptr;
    }
    /// A point on a block, given from its area's top left, in the canvas that takes the pointer for it.
    static QPoint on(const EventBlock* b, QPoint at = QPoint(10, 10)) { return b->geometry().topLeft() + at; }
    static void click(TimeGridView& g, const EventBlock* b, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(g.canvas(), Qt::LeftButton, modifiers, on(b));
    }
};

TEST_F(TimeGrid, BlocksSitWhereTheirMinutesAndColumnsSay)
{
    auto g = grid();
    ASSERT_DOUBLE_EQ(g->colW(), 100);
    ASSERT_DOUBLE_EQ(g->hourHeight(), 52);
    struct Case {
        const char* title;
        QRect rect;
    };
    // Monday is column 0, Tuesday column 1; the gutter is 56. Tuesday's three overlapping events share one
    // cluster of two columns: (100 − 6) / 2 = 47 per lane, blocks 45 wide.
    const Case cases[] = {
        {"打ち合わせ", QRect(59, 9 * 52 + 10, 92, 50)},
        {"定例ミーティング", QRect(159, 10 * 52 + 10, 45, 50)},
        {"窓口相談", QRect(206, 546 + 10, 45, 76)},
        {"見積の確認", QRect(159, 11 * 52 + 10, 45, 24)},
        {"セミナー準備", QRect(259, 14 * 52 + 10, 92, 154)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EventBlock* b = block(*g, QString::fromUtf8(c.title));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->cardGeometry(), c.rect);
    }
}

TEST_F(TimeGrid, TheCurrentTimeLineCrossesTodaysColumnOnly)
{
    auto g = grid();
    QWidget* line = g->canvas()->nowLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    // 13:40 on Tuesday: y = 13 h 40 min × 52 + 9 − 1.
    EXPECT_EQ(line->geometry(), QRectF(156, (13 + 40.0 / 60) * 52 + 8, 100, 2).toRect());
    EXPECT_EQ(g->todayTintColumn(), 1);

    // Day mode on today: the line stays, the tint goes.
    model().setViewMode(ViewMode::Day);
    settle(*g);
    EXPECT_TRUE(g->canvas()->nowLine()->isVisible());
    EXPECT_FALSE(g->todayTintColumn());

    model().showDay(at(30, 0));
    settle(*g);
    EXPECT_FALSE(g->canvas()->nowLine()->isVisible());
    EXPECT_FALSE(g->todayTintColumn());
}

TEST_F(TimeGrid, MinuteTickMovesTheLineAndKeepsTheBlocks)
{
    auto g = grid();
    const QList<EventBlock*> before = g->canvas()->blocks();
    const int y = g->canvas()->nowLine()->y();
    m_now = m_now.addSecs(30 * 60);
    Q_EMIT model().willChange();
    QCoreApplication::processEvents();
    EXPECT_EQ(g->canvas()->blocks(), before);
    EXPECT_EQ(g->canvas()->nowLine()->y(), y + 26);
}

TEST_F(TimeGrid, AllDayRowStacksTheWeeksBarsInLanes)
{
    auto g = grid();
    const AllDayRowView* row = g->allDayRow();
    EXPECT_EQ(row->row().laneCount, 3);
    EXPECT_EQ(row->barViews().size(), 5);
    EXPECT_TRUE(row->toggles().isEmpty());
    EXPECT_EQ(row->height(), 22 * 3 + 4);
    // Two bars start on Tuesday over three days: the title that sorts first takes lane 0.
    for (const BarView* b : row->barViews()) {
        if (b->title() == QStringLiteral("Stay at ツキミホテル")) {
            EXPECT_EQ(b->geometry(), QRect(56 + 100 + 2, 2, 296, 19));
        }
    }
}

// Dated tasks join the all-day row as bars, except those due at a time from today on, which belong in the grid.
TEST_F(TimeGrid, DatedTasksWithoutATimeAheadAreBars)
{
    // As in the app, the task model is handed over before the grid is made.
    auto tasks = std::make_shared<TasksModel>(std::make_shared<DemoTasks>());
    model().setTaskWriter(tasks);
    tasks->refresh();
    ASSERT_TRUE(waitUntil([&] { return !tasks->lists().isEmpty(); }));
    auto g = grid();
    QStringList taskBars;
    for (const BarView* b : g->allDayRow()->barViews()) {
        if (b->look() == BarView::Look::Task)
            taskBars << b->title();
    }
    // "見積書を送る" is due on Wednesday without a time; "スライドの差し替え" today at 15:00.
    EXPECT_EQ(taskBars, QStringList{QStringLiteral("タスク: 見積書を送る")});
    // The one due today at 15:00 is a chip at 15:00 in Tuesday's column, over the blocks.
    TimeGridCanvas* canvas = g->canvas();
    ASSERT_EQ(canvas->taskChips().size(), 1);
    const BarView* chip = canvas->taskChips().first();
    EXPECT_EQ(chip->title(), QStringLiteral("タスク: スライドの差し替え"));
    EXPECT_EQ(chip->geometry().topLeft(), QPoint(static_cast<int>(g->gutter()) + 100 + 4, 15 * 52 + 9 + 1));
    EXPECT_EQ(chip->width(), 92);
    // The blocks are painted by the canvas, so its chips lie over them; also over the dragged block's widget.
    const QObjectList stack = canvas->children();
    EXPECT_LT(stack.indexOf(canvas->liftedBlock()), stack.indexOf(chip));
    model().setTaskWriter({});
}

TEST_F(TimeGrid, CollapsedRowOffersTheHiddenBarsAndExpands)
{
    // Tuesday already has two bars in lanes 0 and 1; three more one-day bars take lanes 2 to 4.
    m_source->extra = {allDay(QStringLiteral("x1"), QStringLiteral("追加A"), 29),
                       allDay(QStringLiteral("x2"), QStringLiteral("追加B"), 29),
                       allDay(QStringLiteral("x3"), QStringLiteral("追加C"), 29)};
    model().reloadEvents();
    auto g = grid();
    AllDayRowView* row = g->allDayRow();
    ASSERT_EQ(row->row().laneCount, 5);
    EXPECT_EQ(row->barViews().size(), 6);
    EXPECT_EQ(row->height(), 22 * 4 + 4);
    ASSERT_EQ(row->toggles().size(), 1);
    QPushButton* more = row->toggles().first();
    EXPECT_EQ(more->text(), QStringLiteral("ほか2件"));
    EXPECT_EQ(more->toolTip(), QStringLiteral("追加B\n追加C"));

    QTest::mouseClick(more, Qt::LeftButton);
    settle(*g);
    EXPECT_TRUE(g->allDayExpanded());
    EXPECT_EQ(row->barViews().size(), 8);
    ASSERT_EQ(row->toggles().size(), 1);
    EXPECT_EQ(row->toggles().first()->text(), QStringLiteral("閉じる"));
    EXPECT_EQ(row->row().toggles.first().column, 0);
    EXPECT_EQ(row->toggles().first()->x(), static_cast<int>(g->gutter() + 2)) << "placed in the first column";
    EXPECT_EQ(row->height(), 22 * 6 + 4);
}

TEST_F(TimeGrid, ClicksSelectToggleAndOpen)
{
    auto g = grid();
    EventBlock* meeting = block(*g, QStringLiteral("打ち合わせ"));
    EventBlock* seminar = block(*g, QStringLiteral("セミナー準備"));
    ASSERT_TRUE(meeting && seminar);

    click(*g, meeting);
    EXPECT_EQ(model().selectedEventID(), meeting->event().id());
    EXPECT_EQ(model().selectedDay(), at(28, 0));
    EXPECT_TRUE(meeting->isSelected());

    click(*g, seminar, Qt::ShiftModifier);
    EXPECT_EQ(model().selectedEventID(), meeting->event().id());
    EXPECT_EQ(model().extraSelected(), QSet<QString>{seminar->event().id()});

    // A plain click inside the multi-selection keeps only the clicked event.
    click(*g, seminar);
    EXPECT_EQ(model().selectedEventID(), seminar->event().id());
    EXPECT_TRUE(model().extraSelected().isEmpty());

    QTest::mouseDClick(g->canvas(), Qt::LeftButton, {}, on(meeting));
    ASSERT_TRUE(model().editingEvent());
    EXPECT_EQ(model().editingEvent()->id(), meeting->event().id());
    EXPECT_EQ(model().selectedEventID(), meeting->event().id());
}

// A click changes the primary, the further events and the day at once: the grid places its blocks once for it,
// and every part works in the same frame.
TEST_F(TimeGrid, AClickPlacesTheBlocksOnce)
{
    auto g = grid();
    EventBlock* meeting = block(*g, QStringLiteral("打ち合わせ"));
    EventBlock* seminar = block(*g, QStringLiteral("セミナー準備"));
    ASSERT_TRUE(meeting && seminar);
    model().setSelectedTaskIDs({QStringLiteral("task")});
    model().setSelectedEventID(seminar->event().id());
    model().setExtraSelected({meeting->event().id()});

    struct Case {
        const char* name;
        EventBlock* block;
        Qt::KeyboardModifiers modifiers;
        int layouts;
    };
    const Case cases[] = {
        {"a plain click in a multi-selection", meeting, {}, 1},
        {"a click on a selected event", meeting, {}, 0},
        {"a click on another day's event", seminar, {}, 1},
        {"a shift-click", meeting, Qt::ShiftModifier, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = g->canvas()->layoutCount();
        click(*g, c.block, c.modifiers);
        EXPECT_EQ(g->canvas()->layoutCount() - before, c.layouts);
    }
    EXPECT_EQ(model().selectedEventID(), seminar->event().id());
    EXPECT_EQ(model().extraSelected(), QSet<QString>{meeting->event().id()});
    EXPECT_EQ(g->header()->frame(), g->canvas()->frame());
    EXPECT_EQ(g->canvas()->frame(), g->frame());
    EXPECT_EQ(g->canvas()->frame().selectedColumn, 2) << "the seminar's day";
}

// A click repaints the blocks it restyled and the day columns whose tint moved, not the thousands of others a
// busy week holds; anything that moves the grid repaints it all.
TEST_F(TimeGrid, AClickRepaintsOnlyWhatItRestyled)
{
    auto g = grid();
    TimeGridCanvas* canvas = g->canvas();
    EventBlock* meeting = block(*g, QStringLiteral("打ち合わせ"));
    EventBlock* seminar = block(*g, QStringLiteral("セミナー準備"));
    ASSERT_TRUE(meeting && seminar);
    const QRect before = meeting->geometry();

    click(*g, meeting);
    ASSERT_TRUE(meeting->isSelected());
    const QRegion repainted = canvas->lastRepaint();
    EXPECT_TRUE(repainted.contains(before));
    EXPECT_TRUE(repainted.contains(QRect(56, 0, 100, 24 * 52))) << "Monday's tint";
    EXPECT_FALSE(repainted.intersects(seminar->geometry())) << "Wednesday is as it was";

    model().setLocal([](LocalPrefs& l) { l.visibleHours = 10; });
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas->lastRepaint(), QRegion(canvas->rect()));
}

// New events reuse the blocks there are; a press keeps the event it went down on, so its release still belongs
// to that event when the block shows another one by then.
TEST_F(TimeGrid, APressOutlivesARebuild)
{
    auto g = grid();
    EventBlock* meeting = block(*g, QStringLiteral("打ち合わせ"));
    ASSERT_TRUE(meeting);
    const QList<EventBlock*> before = g->canvas()->blocks();
    const EventInfo pressed = meeting->event();
    const QPoint point = on(meeting);
    QTest::mousePress(g->canvas(), Qt::LeftButton, {}, point);

    // The next rebuild gives the pressed block to another event.
    m_source->extra = {allDay(QStringLiteral("x1"), QStringLiteral("追加"), 29)};
    m_source->extra.first().isAllDay = false;
    m_source->extra.first().start = at(28, 5);
    m_source->extra.first().end = at(28, 6);
    model().reloadEvents();
    g->rebuildNow();
    const QList<EventBlock*> after = g->canvas()->blocks();
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(QSet<EventBlock*>(after.cbegin(), after.cend()).intersect({before.cbegin(), before.cend()}).size(),
              before.size())
        << "every card reused";
    QTest::mouseRelease(g->canvas(), Qt::LeftButton, {}, point);
    EXPECT_EQ(model().selectedEventID(), pressed.id());
    ASSERT_TRUE(block(*g, QStringLiteral("打ち合わせ")));
    EXPECT_TRUE(block(*g, QStringLiteral("打ち合わせ"))->isSelected());
}

TEST_F(TimeGrid, PressOnEmptyGridSelectsTheDayAndClearsTheSelection)
{
    auto g = grid();
    click(*g, block(*g, QStringLiteral("打ち合わせ")));
    ASSERT_TRUE(model().selectedEventID());

    // Thursday's column at 8:00.
    QTest::mouseClick(g->canvas(), Qt::LeftButton, {}, QPoint(56 + 3 * 100 + 50, 8 * 52 + 20));
    EXPECT_FALSE(model().selectedEventID());
    EXPECT_EQ(model().selectedDay(), at(1 + 30, 0));
    EXPECT_EQ(g->dayTint(at(31, 0)).alphaF() > 0, true);
}

TEST_F(TimeGrid, DoubleClickOnEmptyGridAsksForAnEventAtTheHalfHour)
{
    auto g = grid();
    QSignalSpy asked(g.get(), &TimeGridView::newEventRequested);
    // 9:40 on Wednesday.
    QTest::mouseDClick(g->canvas(), Qt::LeftButton, {}, QPoint(56 + 2 * 100 + 50, static_cast<int>(9.67 * 52 + 9)));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().at(0).value<Instant>(), at(30, 9, 30));
    EXPECT_FALSE(asked.first().at(1).toBool());
}

TEST_F(TimeGrid, WeekHeaderClickAsksForTheDayButDayHeaderDoesNot)
{
    auto g = grid();
    QSignalSpy asked(g.get(), &TimeGridView::showDayRequested);
    QTest::mouseClick(g->header(), Qt::LeftButton, {}, QPoint(56 + 2 * 100 + 30, 14));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().at(0).value<Instant>(), at(30, 0));

    model().setViewMode(ViewMode::Day);
    model().reloadEvents();
    settle(*g);
    QTest::mouseClick(g->header(), Qt::LeftButton, {}, QPoint(56 + 30, 14));
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(TimeGrid, PastEventsFadeUnderDimPastUnlessSelected)
{
    model().setPrefs([](Prefs& p) { p.dimPast = true; });
    auto g = grid();
    EventBlock* monday = block(*g, QStringLiteral("打ち合わせ"));
    EventBlock* wednesday = block(*g, QStringLiteral("セミナー準備"));
    EXPECT_DOUBLE_EQ(monday->opacity(), 0.45);
    EXPECT_DOUBLE_EQ(wednesday->opacity(), 1.0);
    click(*g, monday);
    EXPECT_DOUBLE_EQ(monday->opacity(), 1.0);
}

TEST_F(TimeGrid, OpensAtTheDayStartAndFollowsTheVisibleHours)
{
    auto g = grid();
    QScrollBar* bar = g->scrollArea()->verticalScrollBar();
    EXPECT_EQ(bar->value(), 8 * 52);

    model().setLocal([](LocalPrefs& l) { l.visibleHours = 10; });
    QCoreApplication::processEvents();
    const double viewportH = g->scrollArea()->viewport()->height();
    const double hourH = std::max((viewportH - 9) / 10, 20.0);
    EXPECT_DOUBLE_EQ(g->hourHeight(), hourH);
    EXPECT_EQ(bar->value(), static_cast<int>(8 * hourH));
    EventBlock* b = block(*g, QStringLiteral("打ち合わせ"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->cardGeometry().top(), static_cast<int>(9 * hourH + 10));
}

TEST_F(TimeGrid, SecondZoneWidensTheGutterOnlyForAKnownZone)
{
    struct Case {
        const char* zone;
        double gutter;
        const char* nineOClock;
    };
    // 9:00 on Monday 28 September in Tokyo is 20:00 the evening before in New York and 5:30 in Kolkata.
    const Case cases[] = {
        {"", 56, ""},
        {"Mars/Olympus", 56, ""},
        {"America/New_York", 106, "20:00"},
        {"Asia/Kolkata", 106, "5:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        const QString zone = QString::fromLatin1(c.zone);
        model().setPrefs(
            [&zone](Prefs& p) { p.secondTimeZone = zone.isEmpty() ? std::nullopt : std::optional<QString>(zone); });
        TimeGridView g(model());
        EXPECT_DOUBLE_EQ(g.gutter(), c.gutter);
        EXPECT_EQ(g.zoneHour(9), QString::fromLatin1(c.nineOClock));
    }
}

TEST_F(TimeGrid, BlockLinesFollowItsHeightAndTheTextScale)
{
    struct Case {
        double scale;
        int height;
        bool timeLine;
        int titleLines;
    };
    const Case cases[] = {
        {1.0, 36, false, 1},
        {1.0, 37, true, 1},
        {1.0, 56, true, 1},
        {1.0, 57, true, 2},
        {1.2, 43, false, 1},
        {1.2, 44, true, 1},
        {1.2, 67, true, 1},
        {1.2, 68, true, 2},
    };
    const EventInfo& e = event(QStringLiteral("窓口相談"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " " + std::to_string(c.height));
        TextScale::setFactor(c.scale);
        EventBlock b(model(), e, Qt::blue);
        b.setCardGeometry(QRect(0, 0, 100, c.height));
        EXPECT_EQ(b.showsTimeLine(), c.timeLine);
        EXPECT_EQ(b.titleLines(), c.titleLines);
        b.setPreview(QStringLiteral("10:30〜12:00"));
        EXPECT_FALSE(b.showsTimeLine());
    }
    TextScale::setFactor(1.0);
}

// Only a writable event's block has handles: a drag from its bottom edge resizes after 2 points, one from above
// the handle moves, and the same drag on a read-only event changes nothing.
TEST_F(TimeGrid, ResizeHandlesBelongToWritableBlocks)
{
    EventInfo holiday = allDay(QStringLiteral("ro"), QStringLiteral("読み取り専用"), 30);
    holiday.calendarID = QStringLiteral("c4");
    holiday.isAllDay = false;
    holiday.start = at(30, 10);
    holiday.end = at(30, 11, 30);
    m_source->extra = {holiday};
    model().reloadEvents();
    auto g = grid();
    TimeGridCanvas* canvas = g->canvas();
    const auto handle = [](const EventBlock* b) {
        return b->geometry().bottomLeft() + QPoint(10, -EventBlock::kMargin - 3);
    };
    const auto drag = [&](QPoint from, int dy, const std::function<void()>& during) {
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, from + QPoint(0, dy));
        during();
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + QPoint(0, dy));
        settle(*g);
    };

    const EventBlock* readOnly = block(*g, QStringLiteral("読み取り専用"));
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(readOnly->hasResizeHandle());
    drag(handle(readOnly), 12, [&] { EXPECT_FALSE(canvas->drag().state()); });
    EXPECT_EQ(event(QStringLiteral("読み取り専用")).end, at(30, 11, 30));

    const EventBlock* desk = block(*g, QStringLiteral("窓口相談"));
    ASSERT_NE(desk, nullptr);
    ASSERT_TRUE(desk->hasResizeHandle());
    const Instant end = event(QStringLiteral("窓口相談")).end;
    drag(handle(desk), 1, [&] { EXPECT_FALSE(canvas->drag().state()) << "under 2 points is no resize yet"; });
    EXPECT_EQ(event(QStringLiteral("窓口相談")).end, end);
    drag(handle(block(*g, QStringLiteral("窓口相談"))), 13, [&] {
        ASSERT_TRUE(canvas->drag().state());
        EXPECT_EQ(canvas->drag().state()->kind, TimeGridDrag::Kind::Resize);
    });
    EXPECT_EQ(event(QStringLiteral("窓口相談")).end, end.addSecs(15 * 60));

    // A drag that starts above the handle moves the event instead.
    drag(on(block(*g, QStringLiteral("窓口相談")), QPoint(20, 20)), 13, [&] {
        ASSERT_TRUE(canvas->drag().state());
        EXPECT_EQ(canvas->drag().state()->kind, TimeGridDrag::Kind::Move);
    });
}

// The canvas stands in for the blocks towards the pointer: the help text and the resize cursor of the block
// under it, nothing over a ghost or empty grid.
TEST_F(TimeGrid, HelpTextAndCursorFollowTheBlockUnderThePointer)
{
    auto g = grid();
    TimeGridCanvas* canvas = g->canvas();
    const EventBlock* desk = block(*g, QStringLiteral("窓口相談"));
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(canvas->blockAt(on(desk)), desk);
    EXPECT_EQ(canvas->blockAt(QPointF(56 + 3 * 100 + 50, 8 * 52)), nullptr) << "Thursday morning is empty";

    QHelpEvent tip(QEvent::ToolTip, on(desk), canvas->mapToGlobal(on(desk)));
    QApplication::sendEvent(canvas, &tip);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("窓口相談\nミナモ会館"));
    QToolTip::hideText();

    QTest::mouseMove(canvas, desk->geometry().bottomLeft() + QPoint(40, -EventBlock::kMargin - 2));
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeVerCursor);
    QTest::mouseMove(canvas, on(desk, QPoint(40, 20)));
    EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor);

    // A ghost (here the repeat preview) lets the pointer through to the grid.
    EventBlock* ghost = block(*g, QStringLiteral("打ち合わせ"));
    ghost->setGhost(true);
    EXPECT_NE(canvas->blockAt(on(ghost)), ghost);
}

// Each block is painted where it sits: the calendar colour's strip at its left edge, the selected outline
// around it; nothing of it on empty grid.
TEST_F(TimeGrid, TheCanvasPaintsEachBlockInPlace)
{
    auto g = grid();
    TimeGridCanvas* canvas = g->canvas();
    const EventBlock* meeting = block(*g, QStringLiteral("打ち合わせ"));
    ASSERT_NE(meeting, nullptr);
    const QRect card = meeting->cardGeometry();
    const auto pixel = [canvas](QPoint p) { return canvas->grab(QRect(p, QSize(1, 1))).toImage().pixelColor(0, 0); };
    const QColor strip = pixel(card.topLeft() + QPoint(1, card.height() / 2));
    EXPECT_EQ(strip.rgb(), meeting->color().rgb());
    const QColor inside = pixel(card.center());
    model().selectOnly(meeting->event());
    QCoreApplication::processEvents();
    EXPECT_NE(pixel(card.center()), inside) << "the selected tint";
    EXPECT_EQ(pixel(QPoint(card.right(), card.center().y())).rgb(), meeting->color().rgb()) << "the outline";
    EXPECT_NE(pixel(QPoint(56 + 3 * 100 + 50, 8 * 52)).rgb(), meeting->color().rgb());
}

TEST_F(TimeGrid, BlockTextsNameTheStartAndPlace)
{
    EventBlock withPlace(model(), event(QStringLiteral("窓口相談")), Qt::blue);
    EXPECT_EQ(withPlace.timeLineText(), QStringLiteral("10:30\u3000ミナモ会館"));
    EXPECT_EQ(withPlace.helpText(), QStringLiteral("窓口相談\nミナモ会館"));
    EventBlock plain(model(), event(QStringLiteral("見積の確認")), Qt::blue);
    EXPECT_EQ(plain.timeLineText(), QStringLiteral("11:00"));
    EXPECT_EQ(plain.helpText(), QStringLiteral("見積の確認"));
}

// The capture rebuilds a grid with a pending change and draws it before the event loop turns again: the
// bars of before must not show (the blocks are the canvas's own, painted as they are now).
TEST_F(TimeGrid, ARebuildShowsOnlyTheNewBlocksAndBars)
{
    auto g = grid();
    model().setViewMode(ViewMode::Day);
    g->rebuildNow();
    EXPECT_FALSE(g->canvas()->liftedBlock()->isVisible());
    for (BarView* b : g->allDayRow()->findChildren<BarView*>()) {
        if (b->isVisible()) {
            EXPECT_TRUE(g->allDayRow()->barViews().contains(b)) << b->bar().item.title().toStdString();
        }
    }
    for (QPushButton* b : g->allDayRow()->findChildren<QPushButton*>()) {
        if (b->isVisible()) {
            EXPECT_TRUE(g->allDayRow()->toggles().contains(b)) << b->text().toStdString();
        }
    }
}

// The bar of a new event being dragged out shows the colour of the calendar it would go to.
TEST_F(TimeGrid, NewEventGhostTakesTheTargetCalendarsColour)
{
    const EventInfo ghost = allDay(QString::fromLatin1(EventLook::dragPreviewID), QString(), 29);
    const WeekBar bar{DayItem::fromEvent(ghost)};
    const auto colour = [](const Color& c) { return QColor::fromRgbF(c.r, c.g, c.b, c.a); };
    const CalInfo* target = nullptr;
    for (const CalInfo& c : model().calendars()) {
        if (c.writable && colour(c.color) != Theme::current().accent)
            target = &c;
    }
    ASSERT_NE(target, nullptr);
    model().setGlobalDefaults(target->ref, std::nullopt);
    ASSERT_EQ(model().target().id(), target->id);
    BarView view(model(), bar, false);
    ASSERT_EQ(view.look(), BarView::Look::NewGhost);
    EXPECT_EQ(view.ground(), colour(target->color));
}

} // namespace
