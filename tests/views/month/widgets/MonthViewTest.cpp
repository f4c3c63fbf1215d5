/*
 * Drives month and quarter grids with real mouse events and compares widget geometry, cell
 * contents and model state. Most tests add events to m_source->extra, then call show(), which
 * reloads the model and builds a view with week rows of the given height; events added later would
 * be missed. cellOf() then gives the week row and column of a date. During a drag the model holds
 * the state, and rebuildNow() is called before ghosts are looked for among the widgets.
 */
#include "MonthFixture.h"

#include "views/month/MonthLayout.h"
#include "views/month/widgets/MonthDayPanel.h"
#include "views/month/widgets/MonthTimedRow.h"
#include "views/widgets/BarView.h"
#include "views/widgets/CalendarView.h"

#include "kit/widgets/HoverTipLayer.h"
#include "tasks/DemoTasks.h"
#include "tasks/TasksModel.h"

#include <QApplication>
#include <QPushButton>

#include <QTest>

namespace ML = MonthLayout;

namespace {

using Month = MonthFixture;

TEST_F(Month, CellsListTimedRowsUnderTheirOwnColumnsLanes)
{
    // Week of 7 September: a bar over Wednesday to Friday; two more events on Wednesday, three on Thursday
    // (the demo's weekly Thursday event among them), one on Monday; three all-day events on Sunday.
    m_source->extra = {allDays(QStringLiteral("bar"), 9, 3),
                       timed(QStringLiteral("wed1"), 9, 9),
                       timed(QStringLiteral("wed2"), 9, 11),
                       timed(QStringLiteral("thu1"), 10, 9),
                       timed(QStringLiteral("thu2"), 10, 15),
                       timed(QStringLiteral("mon"), 7, 9),
                       allDay(QStringLiteral("s1"), QStringLiteral("s1"), 13),
                       allDay(QStringLiteral("s2"), QStringLiteral("s2"), 13),
                       allDay(QStringLiteral("s3"), QStringLiteral("s3"), 13)};
    MonthView& v = show(100);
    // The counts below rest on three lines under the header of a cell 100 high.
    ASSERT_EQ(v.fit(), 3);
    const auto [row, wed] = cellOf(9);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(wed, 2);
    // Three lanes on Sunday, but one line stays free: two are drawn.
    EXPECT_EQ(row->visibleLanes(), 2);
    // The bar from Wednesday and two of Sunday's three; the third is counted in the overflow line
    // instead.
    EXPECT_EQ(row->barViews().size(), 3);

    const double H = v.headerH();
    const double L = v.laneH();
    // A timed row is centred in its lane, so half of the height left over lies above it.
    const double inset = (L - MonthTimedRow::rowHeight()) / 2;
    QMap<QString, QRect> rows;
    for (MonthTimedRow* r : row->timedRows())
        rows.insert(r->event().title, r->geometry());
    ASSERT_TRUE(rows.contains(QStringLiteral("wed1")) && rows.contains(QStringLiteral("mon")));
    // Under the bar in columns 2–4, right under the header elsewhere.
    EXPECT_EQ(rows[QStringLiteral("wed1")].top(), static_cast<int>(ML::lineTop(H, L, 1) + inset));
    EXPECT_EQ(rows[QStringLiteral("wed2")].top(), static_cast<int>(ML::lineTop(H, L, 2) + inset));
    EXPECT_EQ(rows[QStringLiteral("mon")].top(), static_cast<int>(ML::lineTop(H, L, 0) + inset));
    EXPECT_EQ(rows[QStringLiteral("mon")].left(), 4);

    const QList<MonthWeekRow::Cell>& cells = row->cells();
    EXPECT_FALSE(cells[2].overflow) << "two events fit under one lane";
    // The bar takes one of Thursday's three lines. Of the two left, one must hold the overflow
    // text, so one of the three events is shown and ほか2件 (2 more) tells of the others.
    EXPECT_EQ(cells[3].fit.shown, 1);
    EXPECT_EQ(cells[3].fit.overflowText, QStringLiteral("ほか2件"));
    // The hidden Sunday bar alone: the line sits under the two drawn lanes.
    EXPECT_EQ(cells[6].fit.overflowText, QStringLiteral("ほか1件"));
    ASSERT_TRUE(cells[6].overflow);
    EXPECT_DOUBLE_EQ(cells[6].overflow->top(), ML::lineTop(H, L, 2));

    // Bars sit 4 points inside their first and last columns, one lane apart.
    for (BarView* b : row->barViews())
        EXPECT_EQ(b->geometry(), ML::barRect(b->bar(), v.colW(), H, L).toRect());
}

TEST_F(Month, LowQuarterRowsCountEverythingBesideTheDayNumber)
{
    MonthView& v = show(40, ViewMode::Quarter);
    EXPECT_EQ(v.fit(), 0);
    const auto [row, col] = cellOf(29);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->barViews().isEmpty());
    EXPECT_TRUE(row->timedRows().isEmpty());
    const MonthWeekRow::Cell& cell = row->cells()[col];
    // The expected number is taken from the row's content, because at this height no bar or timed
    // row is drawn: the bars that cover the 29th plus its timed events.
    int bars = 0;
    for (const WeekBar& b : row->content().bars)
        bars += b.covers(col) ? 1 : 0;
    const int items = bars + static_cast<int>(row->content().timed[col].size());
    ASSERT_GT(items, 0);
    EXPECT_EQ(cell.fit.overflowText, QStringLiteral("%1件").arg(items));
    ASSERT_TRUE(cell.overflow);
    // With no line free under the header, the text starts where the day number ends.
    EXPECT_DOUBLE_EQ(cell.overflow->left(), cell.dayNumber.right());
}

TEST_F(Month, DayAtFollowsTheOffsetIntoTheMarginRows)
{
    MonthView& v = show(100);
    const QList<Instant> days = model().monthDaysWithMargin();
    const double colW = v.colW();
    for (int col : {0, 3, 6})
        EXPECT_EQ(v.dayAt(QPointF(colW * col + 1, 1)), days[7 + col]);
    // y = 0 is the top of the first visible week, whose days begin at index 7; just above it lies
    // the margin week with days 0 to 6. Below the visible weeks there is one more margin week, and
    // past that no day is found.
    EXPECT_EQ(v.dayAt(QPointF(1, -1)), days[0]);
    EXPECT_EQ(v.dayAt(QPointF(1, 100 * (v.weeks() + 1) + 1)), std::nullopt);
    // The offset moves the rows down by 30, so the margin week now reaches to y = 30 and the first
    // visible week begins there.
    v.scroller().setOffset(30);
    EXPECT_EQ(v.dayAt(QPointF(1, 1)), days[0]);
    EXPECT_EQ(v.dayAt(QPointF(1, 31)), days[7]);
}

TEST_F(Month, ExpandedDayOpensAwayFromTheGridsEdgeAndClosesWithTheWeek)
{
    // Eight events on a day of the first visible row and on one of the last.
    for (int i = 0; i < 8; ++i) {
        m_source->extra.append(timed(QStringLiteral("a%1").arg(i), 2, 8 + i));
        m_source->extra.append(timed(QStringLiteral("b%1").arg(i), 7, 8 + i, 10));
    }
    MonthView& v = show(100);
    const auto [firstRow, firstCol] = cellOf(2);
    const auto [lastRow, lastCol] = cellOf(7, 10);
    // Row 0 is the margin above, so the visible weeks are rows 1 to weeks().
    ASSERT_EQ(firstRow, v.rows()[1]);
    ASSERT_EQ(lastRow, v.rows()[v.weeks()]);

    // The day is selected before it is expanded, since a change of the selected day closes the
    // panel.
    model().selectDay(model().calendar().date(2026, 9, 2));
    // Noon instead of midnight: the view must find the day from a time within it.
    v.setExpandedDay(model().calendar().date(2026, 9, 2, 12));
    ASSERT_NE(v.panel(), nullptr);
    EXPECT_EQ(v.panel()->timedRows().size(), 8 + firstRow->content().timed[firstCol].size() - 8);
    EXPECT_EQ(v.panel()->geometry().top(), firstRow->geometry().top());
    EXPECT_EQ(v.panel()->width(), static_cast<int>(v.colW()));

    model().selectDay(model().calendar().date(2026, 10, 7));
    EXPECT_EQ(v.expandedDay(), std::nullopt) << "another selected day closes it";
    v.setExpandedDay(model().calendar().date(2026, 10, 7));
    ASSERT_NE(v.panel(), nullptr);
    // QRect::bottom() is one less than the true edge, hence the + 1 on both sides. In the last
    // week the panel keeps its lower edge 2 points above that of the row and, being taller than
    // the row, grows upwards.
    EXPECT_EQ(v.panel()->geometry().bottom() + 1, lastRow->geometry().bottom() + 1 - 2);
    EXPECT_GT(v.panel()->height(), lastRow->height());

    model().setSelectedDay(model().calendar().date(2026, 10, 7));
    EXPECT_NE(v.panel(), nullptr) << "the same day keeps it open";
    QTest::mouseClick(v.panel()->closeButton(), Qt::LeftButton);
    EXPECT_EQ(v.expandedDay(), std::nullopt);

    // Opened again because the close button has just shut it; otherwise the scroll would have
    // nothing to close.
    v.setExpandedDay(model().calendar().date(2026, 10, 7));
    model().scrollMonth(1);
    EXPECT_EQ(v.expandedDay(), std::nullopt) << "a week scrolled closes it";
}

TEST_F(Month, OverflowLineSelectsTheDayAndOpensIt)
{
    for (int i = 0; i < 5; ++i)
        m_source->extra.append(timed(QStringLiteral("x%1").arg(i), 16, 8 + i));
    MonthView& v = show(100);
    const auto [row, col] = cellOf(16);
    const auto& cell = row->cells()[col];
    ASSERT_TRUE(cell.overflow);
    // The overflow line is a rectangle kept in the cell and not a widget, so the click goes to the
    // week row at its centre.
    QTest::mouseClick(row, Qt::LeftButton, {}, cell.overflow->center().toPoint());
    EXPECT_EQ(model().selectedDay(), model().calendar().date(2026, 9, 16));
    EXPECT_EQ(v.expandedDay(), model().calendar().date(2026, 9, 16));
    ASSERT_NE(v.panel(), nullptr);
    // The panel lists all the timed events of the day, including those the cell already shows.
    EXPECT_EQ(v.panel()->itemCount(), static_cast<int>(row->content().timed[col].size()));
}

TEST_F(Month, DragsOverDaysAndEventsReachTheModel)
{
    m_source->extra = {timed(QStringLiteral("moved"), 16, 9)};
    MonthView& v = show(100);
    const auto [row, col] = cellOf(15);
    const double colW = v.colW();
    // The middle of the column for the 15th; two column widths to the right is the 17th, so the
    // drag covers three days with both ends included.
    const QPoint from(static_cast<int>(colW * col + colW / 2), 80);
    QTest::mousePress(row, Qt::LeftButton, {}, from);
    QTest::mouseMove(row, from + QPoint(static_cast<int>(2 * colW), 0));
    ASSERT_TRUE(model().dragDays());
    EXPECT_EQ(model().dragDays()->first, model().calendar().date(2026, 9, 15));
    EXPECT_EQ(model().dragDays()->last, model().calendar().date(2026, 9, 17));
    // The range shows as the new event's ghost in lane 0 over its three columns.
    v.rebuildNow();
    const auto ghost = std::find_if(row->barViews().begin(), row->barViews().end(), [](BarView* b) {
        return b->look() == BarView::Look::NewGhost;
    });
    ASSERT_NE(ghost, row->barViews().end());
    EXPECT_EQ((*ghost)->bar().startCol, col);
    EXPECT_EQ((*ghost)->bar().endCol, col + 2);
    EXPECT_EQ((*ghost)->bar().lane, 0);
    // Releasing turns the range into an all-day draft that starts on its first day, and the drag
    // state is cleared.
    QTest::mouseRelease(row, Qt::LeftButton, {}, from + QPoint(static_cast<int>(2 * colW), 0));
    EXPECT_FALSE(model().dragDays());
    ASSERT_TRUE(model().newEvent());
    EXPECT_TRUE(model().newEvent()->draft.isAllDay);
    EXPECT_EQ(model().newEvent()->draft.start, model().calendar().date(2026, 9, 15));
    // Clears the draft left by the drag, so that the checks after the double click cannot pass on
    // the old one.
    model().setNewEvent(std::nullopt);

    QTest::mouseDClick(row, Qt::LeftButton, {}, from);
    ASSERT_TRUE(model().newEvent());
    EXPECT_TRUE(model().newEvent()->draft.isAllDay);
    EXPECT_EQ(model().newEvent()->draft.start, model().calendar().date(2026, 9, 15));
}

TEST_F(Month, ATimedRowDraggedToTheNextDayMovesThere)
{
    MonthView& v = show(100);
    // A row of a one-off timed event of the demo in a writable calendar, not in the last column.
    MonthTimedRow* moved = nullptr;
    for (MonthWeekRow* row : v.rows()) {
        for (MonthTimedRow* r : row->timedRows()) {
            const EventInfo& e = r->event();
            // Left of column 6 the next day lies one column to the right in the same week, which
            // is what the drag below counts on.
            if (!moved && !e.isRecurring && model().isWritable(e) && r->geometry().left() < 6 * v.colW())
                moved = r;
        }
    }
    ASSERT_NE(moved, nullptr);
    // Held as a copy, because the row and the model's events change during the move while the id
    // and the old start are still needed.
    const EventInfo target = moved->event();
    const Instant day = model().calendar().startOfDay(target.start);
    const int colW = static_cast<int>(v.colW());
    QTest::mousePress(moved, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(moved, QPoint(5 + colW, 5));
    // Worked out while the dragged row still exists, and in the view's coordinates, since the
    // rebuild may replace the row and the release is sent to the view.
    const QPoint releaseAt = v.mapFromGlobal(moved->mapToGlobal(QPoint(5 + colW, 5)));
    ASSERT_TRUE(model().dayMove());
    EXPECT_EQ(model().dayMove()->days, 1);
    // The original row stays in place, faded, while the preview shows the target day.
    EXPECT_DOUBLE_EQ(moved->rowOpacity(), 0.35);
    // The ghost shows on the next day, and the grid keeps the pointer while its rows are rebuilt.
    v.rebuildNow();
    const Instant next = model().calendar().add(CalUnit::Day, 1, day);
    // The preview is known by its own id and is looked for in the week that holds the next day.
    bool ghost = false;
    for (MonthWeekRow* row : v.rows()) {
        const int col = static_cast<int>(row->content().days.indexOf(next));
        for (MonthTimedRow* r : row->timedRows())
            ghost = ghost || (col >= 0 && r->event().eventID == QLatin1String(AppModel::movePreviewID));
    }
    EXPECT_TRUE(ghost);
    EXPECT_EQ(QWidget::mouseGrabber(), &v);
    // The view has the mouse grab by now, so the release goes there and not to the row that was
    // pressed.
    QTest::mouseRelease(&v, Qt::LeftButton, {}, releaseAt);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_FALSE(model().dayMove());
    // Found again by id in the model's current events; the start is compared by day, as the move
    // is one of whole days.
    const auto after = std::find_if(model().events().begin(), model().events().end(), [&](const EventInfo& e) {
        return e.eventID == target.eventID;
    });
    ASSERT_NE(after, model().events().end());
    EXPECT_EQ(model().calendar().startOfDay(after->start), next);
}

TEST_F(Month, SwitchingBetweenMonthAndQuarterStartsAtRest)
{
    // Uses a CalendarView instead of show(), because the pane is what changes its content when the
    // view mode changes.
    CalendarView pane(model());
    pane.resize(900, 700);
    pane.show();
    model().setViewMode(ViewMode::Month);
    auto* month = qobject_cast<MonthView*>(pane.content());
    ASSERT_NE(month, nullptr);
    EXPECT_FALSE(month->quarter());
    // Leaves the month grid 40 points into a scroll, which the quarter must not take over.
    month->scroller().setOffset(40);
    model().setViewMode(ViewMode::Quarter);
    // Asked for again after the switch, as the content may be a different widget now; the earlier
    // pointer is not used any more.
    auto* quarter = qobject_cast<MonthView*>(pane.content());
    ASSERT_NE(quarter, nullptr);
    EXPECT_TRUE(quarter->quarter());
    EXPECT_EQ(quarter->offset(), 0);
}

} // namespace

namespace {

TEST_F(Month, TimedRowsShowACutTitleInFullOnHover)
{
    m_source->extra = {timed(QStringLiteral("とても長い題名の打ち合わせと、その後の懇親会"), 16, 9)};
    MonthView& v = show(100);
    // The layer is a child of the window, which deletes it, and must exist before the pointer
    // enters the row.
    auto* layer = new HoverTipLayer(m_window.get());
    const auto [row, col] = cellOf(16);
    MonthTimedRow* r = nullptr;
    for (MonthTimedRow* each : row->timedRows())
        r = each->event().title.startsWith(QStringLiteral("とても")) ? each : r;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->toolTip(), r->event().title);
    // The enter event is built by hand and sent directly, so the test does not depend on where the
    // real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(r->mapToGlobal(QPoint(5, 5))));
    QApplication::sendEvent(r, &enter);
    ASSERT_NE(layer->currentLabel(), nullptr);
    // The label lies exactly over the row's own title, and the bubble gives the room for the part
    // that a column of about 100 points cuts off.
    EXPECT_EQ(layer->currentLabel()->geometry(), r->titleRect().toRect());
    ASSERT_TRUE(layer->bubbleRect());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(r, &leave);
    EXPECT_EQ(layer->currentLabel(), nullptr);
    Q_UNUSED(v);
    Q_UNUSED(col);
}

} // namespace

namespace {

TEST_F(Month, DatedTasksRunAsBarsOnTheirDays)
{
    auto tasks = std::make_shared<TasksModel>(std::make_shared<DemoTasks>());
    model().setTaskWriter(tasks);
    tasks->refresh();
    // Waits with the event loop running until the lists have arrived; show() comes after that, so
    // the grid is built with the tasks in place.
    QTRY_VERIFY(!tasks->lists().isEmpty());
    MonthView& v = show(120);
    const QList<TaskItem> dated = model().datedTasks(tasks->lists());
    // Without a dated task the count of task bars below would prove nothing about the grid.
    ASSERT_FALSE(dated.isEmpty());
    int taskBars = 0;
    for (MonthWeekRow* row : v.rows()) {
        for (const WeekBar& b : row->content().bars)
            taskBars += b.item.isTask() ? 1 : 0;
    }
    EXPECT_GT(taskBars, 0);
    // Takes the task model out of the fixture's model again before the test ends.
    model().setTaskWriter({});
}

} // namespace
