#include "GridFixture.h"

#include "core/AppLocale.h"
#include "core/TextScale.h"
#include "views/timegrid/widgets/EventBlock.h"
#include "views/timegrid/widgets/TimeGridCanvas.h"
#include "views/timegrid/widgets/TimeGridView.h"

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
    const QRect before = b->cardGeometry();
    const QPointF origin = b->mapToGlobal(QPointF(40, 20));
    send(b, QEvent::MouseButtonPress, origin);
    send(b, QEvent::MouseMove, origin + QPointF(0, 3));
    EXPECT_FALSE(m_grid->canvas()->drag().state()) << "3 points are still a click";
    send(b, QEvent::MouseMove, origin + QPointF(100, 26));
    ASSERT_TRUE(m_grid->canvas()->drag().state());
    EXPECT_EQ(b->preview(), range(9, 30, 10, 30));
    EXPECT_EQ(b->cardGeometry(), before.translated(100, 26));
    EXPECT_DOUBLE_EQ(b->opacity(), 0.85);
    send(b, QEvent::MouseButtonRelease, origin + QPointF(100, 26));
    settle();
    EXPECT_EQ(event(QStringLiteral("打ち合わせ")).start, at(29, 9, 30));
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
        const double y = c.top ? EventBlock::kMargin + 2 : b->height() - EventBlock::kMargin - 2;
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

} // namespace
