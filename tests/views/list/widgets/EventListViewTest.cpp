/*
 * Shows a real event list over the fixture's model and checks where it scrolls, what clicks select
 * and how rows read. A test sets up the model or the extra events of m_source first, then calls
 * list(), which builds, shows and settles the view. Changes that move or replace rows need another
 * settle() before the view is read again.
 */
#include "views/widgets/GridFixture.h"

#include "kit/widgets/CenterNote.h"
#include "views/list/widgets/EventListHeader.h"
#include "views/list/widgets/EventListRow.h"
#include "views/list/widgets/EventListView.h"
#include "views/widgets/EventGestures.h"
#include "views/widgets/Motion.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

class ListView : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        Motion::setOverride(true);
        model().setViewMode(ViewMode::List);
    }
    // The override is set through a static call and would outlast this test, so it is cleared for
    // the ones that follow.
    void TearDown() override { Motion::setOverride(std::nullopt); }
    std::unique_ptr<EventListView> list()
    {
        auto v = std::make_unique<EventListView>(model());
        // Short enough that every listed day of the demo month can reach the top.
        v->resize(900, 160);
        v->show();
        settle(*v);
        return v;
    }
    // Alternates event processing and rebuilding, because showing, resizing or rebuilding widgets
    // can queue layout work that takes a further turn of the event loop to arrive.
    static void settle(EventListView& v)
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            v.rebuildNow();
        }
    }
    EventInfo timed(const QString& id, const QString& title, Instant start, Instant end) const
    {
        EventInfo e;
        e.eventID = id;
        e.title = title;
        e.calendarID = QStringLiteral("c1");
        e.start = start;
        e.end = end;
        return e;
    }
    // Looks for title and day together, since an event over several days has one row under each. A
    // miss is recorded as a failure and gives null.
    EventListRow* row(EventListView& v, const QString& title, Instant day)
    {
        for (EventListRow* r : v.rows()) {
            if (r->event().title == title && r->day() == day)
                return r;
        }
        ADD_FAILURE() << "no row " << title.toStdString();
        return nullptr;
    }
};

TEST_F(ListView, JumpsToTodayWhenShown)
{
    auto v = list();
    ASSERT_FALSE(v->listedDays().isEmpty());
    EXPECT_EQ(v->topDay(), at(29, 0));
    EXPECT_EQ(v->pinnedHeader()->day(), at(29, 0));
    EXPECT_TRUE(v->pinnedHeader()->isToday());
}

TEST_F(ListView, JumpsToTheNextListedDayAndToAnotherMonthsFirstDay)
{
    // 26 September (a Saturday) has no events: the list shows the next listed day.
    model().selectDay(at(26, 0));
    auto v = list();
    EXPECT_FALSE(v->listedDays().contains(at(26, 0)));
    EXPECT_EQ(v->topDay(), at(28, 0));

    model().move(1);
    settle(*v);
    ASSERT_FALSE(v->listedDays().isEmpty());
    EXPECT_EQ(v->scrollArea()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(v->topDay(), v->listedDays().first());
}

TEST_F(ListView, ClickingAnEventSelectsWithoutScrollingAndAHeaderSelectsItsDay)
{
    auto v = list();
    EventListRow* r = row(*v, QStringLiteral("見積の確認"), at(29, 0));
    ASSERT_NE(r, nullptr);
    QScrollBar* bar = v->scrollArea()->verticalScrollBar();
    // Moves the list 40 off its resting place, so that a click that scrolled to the event's day
    // would show up as a changed value.
    bar->setValue(bar->value() - 40);
    const int before = bar->value();
    QTest::mouseClick(r, Qt::LeftButton);
    settle(*v);
    EXPECT_EQ(model().selectedEvent()->title, QStringLiteral("見積の確認"));
    EXPECT_EQ(bar->value(), before);

    EventListHeader* header = v->headers().at(1);
    // Copied before the click: the list is rebuilt afterwards, and the headers are fetched anew
    // for the checks below.
    const Instant day = header->day();
    QTest::mouseClick(header, Qt::LeftButton);
    settle(*v);
    EXPECT_EQ(model().selectedDay(), day);
    // Selecting a day through its header also drops the event selected above.
    EXPECT_FALSE(model().selectedEventID().has_value());
    EXPECT_EQ(v->topDay(), day);
    EXPECT_DOUBLE_EQ(v->headers().at(1)->selectedShade(), 0.06);
    EXPECT_DOUBLE_EQ(v->headers().at(0)->selectedShade(), 0);
}

TEST_F(ListView, SpanningEventsAreListedUnderEachDayAllDayFirst)
{
    m_source->extra = {allDay(QStringLiteral("trip"), QStringLiteral("三日間"), 29)};
    // Day 32 of September is 2 October, an exclusive end, so the trip covers 29 and 30 September
    // and 1 October.
    m_source->extra[0].end = at(29 + 3, 0);
    m_source->extra.append(timed(QStringLiteral("late"), QStringLiteral("夜行"), at(29, 22), at(30, 2)));
    m_source->extra.append(timed(QStringLiteral("mid"), QStringLiteral("深夜まで"), at(28, 22), at(29, 0)));
    // The events were added to the source, so the model has to load them before the view is built
    // from it.
    model().reloadEvents();
    auto v = list();

    for (int day : {29, 30}) {
        EventListRow* r = row(*v, QStringLiteral("三日間"), at(day, 0));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->timeText(), QStringLiteral("終日"));
    }
    // October 1 is the third day, in the next month's list.
    EXPECT_EQ(row(*v, QStringLiteral("夜行"), at(29, 0))->timeText(), QStringLiteral("22:00 – 翌日へ"));
    // On its second day the row opens with 前日から (from the day before) in place of a start time.
    EXPECT_EQ(row(*v, QStringLiteral("夜行"), at(30, 0))->timeText(), QStringLiteral("前日から – 2:00"));
    // An end exactly at midnight reads 0:00 on the starting day and not as running into the next
    // one.
    EXPECT_EQ(row(*v, QStringLiteral("深夜まで"), at(28, 0))->timeText(), QStringLiteral("22:00 – 0:00"));

    // Under each day the all-day rows come before the timed ones, whatever their starts.
    QList<bool> allDayOrder;
    for (EventListRow* r : v->rows()) {
        if (r->day() == at(30, 0))
            allDayOrder.append(r->event().isAllDay);
    }
    ASSERT_GE(allDayOrder.size(), 2);
    // std::greater puts true before false, so the list counts as sorted when no all-day row
    // follows a timed one.
    EXPECT_TRUE(std::is_sorted(allDayOrder.begin(), allDayOrder.end(), std::greater<>()));
}

TEST_F(ListView, AMonthWithoutEventsShowsTheNote)
{
    // Forty months after September 2026 is January 2030, where the demo has no events.
    model().move(40);
    auto v = list();
    EXPECT_TRUE(v->listedDays().isEmpty());
    EXPECT_TRUE(v->emptyNote()->isVisible());
    EXPECT_EQ(v->emptyNote()->text(), QStringLiteral("この月の予定はありません"));
}

TEST_F(ListView, RowsShowSelectionDimmingAndTheCalendarName)
{
    auto v = list();
    EventListRow* r = row(*v, QStringLiteral("見積の確認"), at(29, 0));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->calendarName(), QStringLiteral("仕事"));
    EXPECT_DOUBLE_EQ(r->rowOpacity(), 1);
    // No settle() follows, so the held row must answer each model change itself: half opacity once
    // hidden events are shown, full again when selected, though still hidden.
    model().toggleHidden({r->event()});
    model().setShowsHidden(true);
    EXPECT_DOUBLE_EQ(r->rowOpacity(), 0.5);
    EventGestures::selectOnly(model(), r->event());
    EXPECT_DOUBLE_EQ(r->rowOpacity(), 1);
}

} // namespace
