// Tasks due at a time show as chips at that time in their day's column of the time grid, and stay put there.
#include "../../model/appmodel/ModelFixture.h"
#include "support/WaitUntil.h"

#include "tasks/DemoTasks.h"
#include "tasks/TasksModel.h"
#include "tasks/widgets/TaskChip.h"
#include "views/timegrid/widgets/TimeGridCanvas.h"
#include "views/widgets/BarView.h"

#include <QTest>

namespace {

class TimedChip : public ModelFixture {};

} // namespace

// Lays out one timed task in a week's grid, checks its exact place, tries to drag it, then shows
// another week. The frame's numbers are chosen so that the expected pixels can be worked out by
// hand.
TEST_F(TimedChip, SitsAtItsTimeAndStaysPut)
{
    // Registers the chip maker that bars use. It is static state of BarView, which is why the test
    // clears it at the end.
    TaskChip::installInBars();
    std::unique_ptr<AppModel> model = startedModel();
    auto tasks = std::make_shared<TasksModel>(std::make_shared<DemoTasks>());
    model->setTaskWriter(tasks);
    tasks->refresh();
    ASSERT_TRUE(waitUntil([&] { return !tasks->lists().isEmpty(); }));
    TaskItem due;
    for (const TaskItem& t : tasks->lists().front().tasks)
        if (t.dueHasTime)
            due = t;
    ASSERT_TRUE(due.due) << "a demo task due today 15:00";

    TimeGridCanvas canvas(*model);
    TimeGridFrame frame;
    const AppCalendar& cal = model->calendar();
    // Days run from 28 to 34 September, so the calendar must carry 31 to 34 over into 1 to 4
    // October.
    for (int d = 0; d < 7; ++d)
        frame.days << cal.date(2026, 9, 28 + d);
    frame.gutter = 50;
    frame.colW = 100;
    frame.hourHeight = 50;
    // 750 is the gutter of 50 plus seven columns of 100; 1200 is 24 hours of 50.
    canvas.resize(750, 1200);
    canvas.show();
    canvas.setTimedTasks({due});
    canvas.relayout(frame);
    ASSERT_EQ(canvas.taskChips().size(), 1);
    BarView* bar = canvas.taskChips().front();
    auto* chip = bar->findChild<TaskChip*>();
    ASSERT_TRUE(chip) << "the bar shows the task's chip";
    // The x of 154 is the gutter, one whole column and an inset of 4, so the task belongs to the
    // second day, 29 September. The y is computed from 900 minutes, which is 15:00.
    EXPECT_EQ(bar->geometry().topLeft(),
              QPoint(50 + 100 + 4, static_cast<int>(TimeGridGeometry::taskChipY(15 * 60, 50, 19))));
    EXPECT_EQ(bar->width(), 92);

    const QPoint before = chip->pos();
    // The pointer moves 100 to the right, a full column, which would be enough to reach the next
    // day if the chip could be dragged.
    QTest::mousePress(chip, Qt::LeftButton, {}, QPoint(30, 5));
    QTest::mouseMove(chip, QPoint(130, 5));
    QTest::mouseRelease(chip, Qt::LeftButton, {}, QPoint(130, 5));
    EXPECT_EQ(chip->pos(), before);
    EXPECT_FALSE(chip->isDragging());

    // A week without its day hides it.
    frame.days.clear();
    for (int d = 0; d < 7; ++d)
        frame.days << cal.date(2026, 10, 5 + d);
    canvas.relayout(frame);
    EXPECT_FALSE(bar->isVisible());
    BarView::setTaskChipMaker({});
    model->setTaskWriter({});
}
