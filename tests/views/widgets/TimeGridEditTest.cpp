#include "GridFixture.h"

#include "core/AppLocale.h"
#include "core/TextScale.h"
#include "views/timegrid/widgets/AllDayRowView.h"
#include "views/timegrid/widgets/EventBlock.h"
#include "views/timegrid/widgets/LiftedBlock.h"
#include "views/timegrid/widgets/TimeGridCanvas.h"
#include "views/timegrid/widgets/TimeGridView.h"
#include "views/widgets/BarView.h"

#include <QGraphicsEffect>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace {

/// Drags with synthetic mouse events on a shown week grid whose day columns are 100 points wide and whose
/// hours are 52 points tall; Monday 28 September is column 0.
class TimeGridEdit : public GridFixture {
protected:
    /// Also starts afresh within a test: a new demo source, model and grid for each case of a table.
    void SetUp() override
    {
        m_grid.reset();
        m_model.reset();
        m_source = std::make_shared<GridSource>();
        GridFixture::SetUp();
        m_grid = std::make_unique<TimeGridView>(model());
        m_grid->resize(1000, 800);
        m_grid->show();
        settle();
        const int viewport = m_grid->scrollArea()->viewport()->width();
        m_grid->resize(1000 + static_cast<int>(m_grid->gutter()) + 700 - viewport, 800);
        settle();
        m_grid->scrollArea()->verticalScrollBar()->setValue(0);
        settle();
    }
    void settle()
    {
        QCoreApplication::sendPostedEvents();
        m_grid->rebuildNow();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    EventBlock* block(const char* title)
    {
        for (EventBlock* b : m_grid->canvas()->blocks()) {
            if (b->event().title == QString::fromUtf8(title))
                return b;
        }
        ADD_FAILURE() << "no block " << title;
        return nullptr;
    }
    /// Sends one mouse event at a point given in `w`'s coordinates when the drag began (`origin` on screen).
    static void send(QWidget* w, QEvent::Type type, QPointF global, Qt::KeyboardModifiers modifiers = {})
    {
        const bool move = type == QEvent::MouseMove;
        QMouseEvent e(type,
                      w->mapFromGlobal(global),
                      global,
                      move ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      modifiers);
        QApplication::sendEvent(w, &e);
    }
    /// Presses at `at` (the widget's coordinates), moves by each step in turn and releases at the last one.
    void drag(QWidget* w, QPointF at, const QList<QPointF>& steps, Qt::KeyboardModifiers atRelease = {})
    {
        const QPointF origin = w->mapToGlobal(at);
        send(w, QEvent::MouseButtonPress, origin);
        QPointF last = origin;
        for (const QPointF& s : steps) {
            last = origin + s;
            send(w, QEvent::MouseMove, last, atRelease);
        }
        send(w, QEvent::MouseButtonRelease, last, atRelease);
        settle();
    }
    /// The same on a block, at a point given from its area's top left; the canvas takes the pointer for it.
    void drag(const EventBlock* b, QPointF at, const QList<QPointF>& steps, Qt::KeyboardModifiers atRelease = {})
    {
        drag(m_grid->canvas(), b->geometry().topLeft() + at, steps, atRelease);
    }
    QString range(int h1, int m1, int h2, int m2) const
    {
        auto t = [](int h, int m) { return QStringLiteral("%1:%2").arg(h).arg(m, 2, 10, QLatin1Char('0')); };
        return t(h1, m1) + AppLocale::rangeDash() + t(h2, m2);
    }

    std::unique_ptr<TimeGridView> m_grid;
};

// 打ち合わせ is Monday 9:00–10:00. A vertical drag of 20 points at 52 points an hour stands for 23 minutes: a
// quarter-hour move of 30, or 23 with Shift; 6 points stand for nothing.
TEST_F(TimeGridEdit, MovingABlockShiftsTheEventByQuarterHoursAndDays)
{
    struct Case {
        const char* name;
        QList<QPointF> steps;
        Qt::KeyboardModifiers modifiers;
        Instant start;
    };
    const Case cases[] = {
        {"20 points down", {{0, 3}, {0, 20}}, {}, at(28, 9, 30)},
        {"with Shift, minute steps", {{0, 3}, {0, 20}}, Qt::ShiftModifier, at(28, 9, 23)},
        {"6 points change nothing", {{0, 6}}, {}, at(28, 9)},
        {"half a column is a day", {{50, 0}}, {}, at(29, 9)},
        {"0.4 of a column is none", {{40, 0}}, {}, at(28, 9)},
        {"left of the first column stays", {{-250, 0}}, {}, at(28, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EventBlock* b = block("打ち合わせ");
        ASSERT_NE(b, nullptr);
        drag(b, QPointF(40, 20), c.steps, c.modifiers);
        EXPECT_EQ(event(QStringLiteral("打ち合わせ")).start, c.start);
        EXPECT_FALSE(m_grid->canvas()->drag().state());
    }
}

TEST_F(TimeGridEdit, ThePreviewFollowsThePointerPastFourPoints)
{
    EventBlock* b = block("打ち合わせ");
    ASSERT_NE(b, nullptr);
    TimeGridCanvas* canvas = m_grid->canvas();
    const QRect before = b->cardGeometry();
    const QPointF origin = canvas->mapToGlobal(b->geometry().topLeft() + QPointF(40, 20));
    send(canvas, QEvent::MouseButtonPress, origin);
    send(canvas, QEvent::MouseMove, origin + QPointF(0, 3));
    EXPECT_FALSE(canvas->drag().state()) << "3 points are still a click";
    EXPECT_FALSE(b->isLifted());
    send(canvas, QEvent::MouseMove, origin + QPointF(100, 26));
    ASSERT_TRUE(canvas->drag().state());
    EXPECT_EQ(b->preview(), range(9, 30, 10, 30));
    EXPECT_EQ(b->cardGeometry(), before.translated(100, 26));
    EXPECT_DOUBLE_EQ(b->opacity(), 0.85);
    // Lifted: drawn by the one widget with the shadow, at the preview's place.
    EXPECT_TRUE(b->isLifted());
    const LiftedBlock* lifted = canvas->liftedBlock();
    EXPECT_TRUE(lifted->isVisible());
    EXPECT_NE(lifted->graphicsEffect(), nullptr);
    EXPECT_EQ(lifted->geometry(), b->geometry());
    ASSERT_TRUE(lifted->block());
    EXPECT_EQ(lifted->block()->preview(), b->preview());
    send(canvas, QEvent::MouseButtonRelease, origin + QPointF(100, 26));
    settle();
    EXPECT_EQ(event(QStringLiteral("打ち合わせ")).start, at(29, 9, 30));
    EXPECT_FALSE(canvas->liftedBlock()->isVisible());
}

TEST_F(TimeGridEdit, AltAtTheReleaseDuplicatesAndLeavesTheEvent)
{
    EventBlock* b = block("打ち合わせ");
    ASSERT_NE(b, nullptr);
    drag(b, QPointF(40, 20), {{0, 10}, {0, 52}}, Qt::AltModifier);
    QList<Instant> starts;
    for (const EventInfo& e : model().events()) {
        if (e.title == QStringLiteral("打ち合わせ"))
            starts.append(e.start);
    }
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (QList<Instant>{at(28, 9), at(28, 10)}));
}

// Either edge resizes in quarter hours; neither makes the event shorter than 15 minutes.
TEST_F(TimeGridEdit, ResizingFromEitherEdgeKeepsAQuarterHour)
{
    struct Case {
        const char* name;
        bool top;
        double dy;
        Instant start;
        Instant end;
    };
    const Case cases[] = {
        {"bottom down 30 minutes", false, 26, at(28, 9), at(28, 10, 30)},
        {"bottom up past the start", false, -200, at(28, 9), at(28, 9, 15)},
        {"top down 30 minutes", true, 26, at(28, 9, 30), at(28, 10)},
        {"top down past the end", true, 200, at(28, 9, 45), at(28, 10)},
        {"top up an hour", true, -52, at(28, 8), at(28, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EventBlock* b = block("打ち合わせ");
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->hasResizeHandle());
        const double y = c.top ? EventBlock::kMargin + 2 : b->geometry().height() - EventBlock::kMargin - 2;
        drag(b, QPointF(40, y), {{0, c.dy / 2}, {0, c.dy}});
        const EventInfo& e = event(QStringLiteral("打ち合わせ"));
        EXPECT_EQ(e.start, c.start);
        EXPECT_EQ(e.end, c.end);
    }
}

TEST_F(TimeGridEdit, ReadOnlyEventsAndGhostsCannotBeDragged)
{
    for (EventBlock* b : m_grid->canvas()->blocks()) {
        SCOPED_TRACE(b->event().title.toStdString());
        EXPECT_EQ(b->isMovable(), model().isWritable(b->event()));
        EXPECT_EQ(b->hasResizeHandle(), model().isWritable(b->event()));
    }
}

// On empty grid a drag past the day gesture's threshold shows the range and opens the editor on it.
TEST_F(TimeGridEdit, DraggingOnEmptyGridCreatesAnEvent)
{
    TimeGridCanvas* canvas = m_grid->canvas();
    const double x = m_grid->gutter() + 100 * 3 + 50; // Thursday, empty in the morning
    const QPointF origin = canvas->mapToGlobal(QPointF(x, 9 + 6 * 52 + 5));
    send(canvas, QEvent::MouseButtonPress, origin);
    send(canvas, QEvent::MouseMove, origin + QPointF(0, 2));
    EXPECT_FALSE(canvas->newRange()) << "not yet a drag";
    send(canvas, QEvent::MouseMove, origin + QPointF(0, 75));
    ASSERT_TRUE(canvas->newRange());
    EXPECT_EQ(canvas->newRange()->column, 3);
    EXPECT_EQ(canvas->newRange()->minutes.from, 6 * 60);
    EXPECT_EQ(canvas->newRange()->minutes.to, 7 * 60 + 30);
    send(canvas, QEvent::MouseButtonRelease, origin + QPointF(0, 75));
    EXPECT_FALSE(canvas->newRange());
    ASSERT_TRUE(model().newEvent());
    EXPECT_EQ(model().newEvent()->draft.start, model().calendar().date(2026, 10, 1, 6, 0));
    EXPECT_EQ(model().newEvent()->draft.end, model().calendar().date(2026, 10, 1, 7, 30));
}

TEST_F(TimeGridEdit, DoubleClickOnEmptyGridStartsANewEventAtTheHalfHour)
{
    TimeGridCanvas* canvas = m_grid->canvas();
    const QPointF p(m_grid->gutter() + 100 * 3 + 50, 9 + 9 * 52 + 35); // 9:40 on Thursday
    QMouseEvent e(QEvent::MouseButtonDblClick, p, canvas->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &e);
    ASSERT_TRUE(model().newEvent());
    EXPECT_EQ(model().newEvent()->draft.start, model().calendar().date(2026, 10, 1, 9, 30));
    EXPECT_FALSE(model().newEvent()->draft.isAllDay);
}

// The pane is built before the stored settings are read; the grid follows the day-start hour that arrives.
TEST_F(TimeGridEdit, TheStoredDayStartHourArrivingLateStillScrolls)
{
    auto* bar = m_grid->scrollArea()->verticalScrollBar();
    m_grid->scrollArea()->verticalScrollBar()->setValue(0);
    model().setPrefs([](Prefs& p) { p.dayStartHour = 14; });
    settle();
    EXPECT_EQ(bar->value(), std::min(14 * 52, bar->maximum()));
}

// Whoever hears of a new text size reads the new scale already.
TEST_F(TimeGridEdit, TheTextScaleIsInForceWhenTheChangeIsAnnounced)
{
    double seen = 0;
    QObject::connect(&model(), &AppModel::localChanged, [&seen] { seen = TextScale::factor(); });
    const LocalPrefs::TextSize before = model().local().textSize;
    const LocalPrefs::TextSize larger = LocalPrefs::textSizes().last();
    ASSERT_NE(before, larger);
    model().setLocal([larger](LocalPrefs& l) { l.textSize = larger; });
    EXPECT_DOUBLE_EQ(seen, LocalPrefs::scale(larger));
    model().setLocal([before](LocalPrefs& l) { l.textSize = before; });
}

// A repeating event asks how far the change reaches before anything moves.
TEST_F(TimeGridEdit, ARepeatingEventAsksForTheSpan)
{
    EventInfo weekly;
    weekly.eventID = QStringLiteral("weekly");
    weekly.title = QStringLiteral("週次");
    weekly.calendarID = QStringLiteral("c1");
    weekly.isRecurring = true;
    weekly.start = at(1 + 30, 10);
    weekly.end = at(1 + 30, 11);
    const struct {
        const char* name;
        bool resize;
        AppModel::ShiftRequest asked;
    } cases[] = {
        {"moved an hour down", false, {weekly, 3600, 3600}},
        {"end dragged half an hour down", true, {weekly, 0, 1800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m_source->extra = {weekly};
        model().reloadEvents();
        settle();
        EventBlock* b = block("週次");
        ASSERT_NE(b, nullptr);
        const double y = c.resize ? b->geometry().height() - EventBlock::kMargin - 2 : 20;
        drag(b, QPointF(40, y), {{0, 10}, {0, c.resize ? 26.0 : 52.0}});
        ASSERT_TRUE(model().pendingShift());
        EXPECT_EQ(*model().pendingShift(), c.asked);
        EXPECT_EQ(event(QStringLiteral("週次")).start, weekly.start) << "nothing moves before the answer";
    }
}

// A bar of the all-day row drags to another day: the bar fades where it was and a ghost that takes no
// pointer shows where it goes; the column under the pointer counts wherever the pointer is.
TEST_F(TimeGridEdit, AnAllDayBarDragsToAnotherDay)
{
    const EventInfo report = event(QStringLiteral("月次レポート"));
    ASSERT_TRUE(model().isWritable(report));
    AllDayRowView* row = m_grid->allDayRow();
    const auto bars = [row] {
        QList<BarView*> out;
        for (BarView* b : row->barViews()) {
            if (b->title() == QStringLiteral("月次レポート"))
                out.append(b);
        }
        return out;
    };
    ASSERT_EQ(bars().size(), 1);
    BarView* bar = bars().first();
    const QPointF origin = bar->mapToGlobal(QPointF(10, 5));
    send(bar, QEvent::MouseButtonPress, origin);
    send(bar, QEvent::MouseMove, origin + QPointF(3, 0));
    EXPECT_FALSE(model().dayMove()) << "3 points are still a click";
    send(bar, QEvent::MouseMove, origin + QPointF(100, 0));
    ASSERT_TRUE(model().dayMove());
    EXPECT_EQ(model().dayMove()->days, 1);
    settle();

    BarView* moving = nullptr;
    BarView* ghost = nullptr;
    for (BarView* b : bars())
        (b->look() == BarView::Look::Ghost ? ghost : moving) = b;
    ASSERT_NE(moving, nullptr);
    ASSERT_NE(ghost, nullptr);
    EXPECT_DOUBLE_EQ(moving->barOpacity(), 0.35);
    EXPECT_DOUBLE_EQ(ghost->fillOpacity(), 0.8);
    EXPECT_TRUE(ghost->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_NE(ghost->graphicsEffect(), nullptr) << "the ghost's shadow";
    EXPECT_EQ(moving->graphicsEffect(), nullptr);
    EXPECT_EQ(ghost->geometry().left() - moving->geometry().left(), 100);

    // The pressed bar may be gone; the row holds the pointer to the end.
    send(row, QEvent::MouseMove, origin + QPointF(200, 120));
    ASSERT_TRUE(model().dayMove());
    EXPECT_EQ(model().dayMove()->days, 2);
    send(row, QEvent::MouseButtonRelease, origin + QPointF(200, 120));
    settle();
    EXPECT_FALSE(model().dayMove());
    EXPECT_EQ(event(QStringLiteral("月次レポート")).start, model().calendar().add(CalUnit::Day, 2, report.start));
}

// The selected bar's 2-point outline lies wholly inside the bar: its second column of pixels is outline too.
TEST_F(TimeGridEdit, ASelectedBarShowsItsWholeOutline)
{
    BarView* bar = nullptr;
    for (BarView* b : m_grid->allDayRow()->barViews()) {
        if (b->title() == QStringLiteral("月次レポート"))
            bar = b;
    }
    ASSERT_NE(bar, nullptr);
    const auto pixel = [bar](int x) { return bar->grab().toImage().pixelColor(x, bar->height() / 2); };
    const QColor plain = pixel(1);
    model().selectOnly(event(QStringLiteral("月次レポート")));
    const QColor outlined = pixel(1);
    EXPECT_NE(outlined, plain);
    EXPECT_EQ(outlined, pixel(0));
    EXPECT_NE(pixel(3), outlined) << "the ground inside the line";
}

} // namespace
