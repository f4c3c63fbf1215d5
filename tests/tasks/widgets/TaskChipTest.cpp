// The task chip: clicks on its mark and title, and dragging it to another day.
#include "../../model/appmodel/ModelFixture.h"
#include "support/WaitUntil.h"

#include "tasks/DemoTasks.h"
#include "tasks/TasksModel.h"
#include "tasks/widgets/TaskChip.h"

#include <QTest>

namespace {

// Runs chips on a model whose tasks come from DemoTasks. The chips sit on a bare host widget that
// stands for a row of day columns, so a drop position can be turned into a date by simple
// arithmetic.
class Chip : public ModelFixture {
protected:
    void SetUp() override
    {
        model = startedModel();
        model->setTaskWriter(tasks);
        tasks->refresh();
        // The lists arrive some time after refresh, and the tests dereference find() without
        // checking, so they must be there first.
        ASSERT_TRUE(waitUntil([&] { return !tasks->lists().isEmpty(); }));
        host.resize(700, 100);
        host.show();
    }
    void TearDown() override { model->setTaskWriter({}); }

    // Returns a copy of the task as the model holds it now, so tests call it again after each
    // change. It gives nullopt once the task has been completed.
    std::optional<TaskItem> find(const QString& title) const
    {
        for (const TaskList& list : tasks->lists())
            for (const TaskItem& t : list.tasks)
                if (t.title == title)
                    return t;
        return std::nullopt;
    }
    /// A chip at the left of a host whose columns are days from 09/28 on, 100 points each.
    TaskChip* chip(const QString& title, bool draggable = true)
    {
        auto* c = new TaskChip(*model, *find(title), &host);
        c->setGeometry(110, 10, 90, 20);
        // Without a day function the chip has no way to turn a position into a date, which is the
        // case of a chip that stays put.
        if (draggable)
            c->setDayAt([this](QPointF global) -> std::optional<Instant> {
                const QPointF p = host.mapFromGlobal(global);
                if (p.x() < 0 || p.x() >= host.width())
                    return std::nullopt;
                // The day number may run past the end of the month and rolls over: x 420 gives 28
                // + 4 = 32, which is 10/02. Positions outside the host have no day.
                return model->calendar().date(2026, 9, 28 + static_cast<int>(p.x() / 100));
            });
        c->show();
        return c;
    }
    /// Presses at `from` in the chip and lets go `by` further on; the chip follows the pointer on the way.
    static void drag(QWidget* w, QPoint from, QPoint by)
    {
        // The path is fixed in global coordinates and mapped back into the widget at each step.
        // The widget moves along with the pointer, so local positions worked out in advance would
        // be wrong after the first move.
        const QPoint start = w->mapToGlobal(from);
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        QTest::mouseMove(w, w->mapFromGlobal(start + by / 2));
        QTest::mouseMove(w, w->mapFromGlobal(start + by));
        QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFromGlobal(start + by));
    }
    QString line() const { return model->flash() ? model->flash()->text : QString(); }

    std::shared_ptr<TasksModel> tasks = std::make_shared<TasksModel>(std::make_shared<DemoTasks>());
    std::unique_ptr<AppModel> model;
    // Declared after the model, so it is destroyed first and takes its chips along while the model
    // they were given still exists.
    QWidget host;
};

TEST_F(Chip, DroppedOnItsOwnDayWritesNothing)
{
    // Due 09/30 (the column from x 200); the chip sits in 09/29's column and is dropped 100 points on.
    TaskChip* c = chip(QStringLiteral("見積書を送る"));
    drag(c, {10, 10}, {100, 0});
    // A write would only show up later, so the test waits a moment before it checks that there was
    // none.
    QTest::qWait(100);
    EXPECT_EQ(find(QStringLiteral("見積書を送る"))->due, model->calendar().date(2026, 9, 30));
    EXPECT_EQ(line(), QString());
    EXPECT_EQ(c->pos(), QPoint(110, 10)) << "back in its cell";
}

TEST_F(Chip, DroppedTwoDaysLaterTakesThatDayAndKeepsItsTime)
{
    const AppCalendar& cal = model->calendar();
    // The pointer starts at x 110 + 10 = 120 and ends at 420, in the fifth column, which is 10/02.
    drag(chip(QStringLiteral("見積書を送る")), {10, 10}, {300, 0});
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("見積書を送る"))->due == cal.date(2026, 10, 2); }));
    EXPECT_FALSE(find(QStringLiteral("見積書を送る"))->dueHasTime);
    EXPECT_TRUE(waitUntil([&] { return line() == QStringLiteral("期限を10/02（金）にしました: 見積書を送る"); }))
        << line().toStdString();

    // Due today 15:00, two columns on: 10/01 15:00.
    drag(chip(QStringLiteral("スライドの差し替え")), {10, 10}, {200, 0});
    // Only the date changes: the pointer ends at x 320, which gives 28 + 3 = 31, so 10/01, and
    // 15:00 is kept.
    ASSERT_TRUE(
        waitUntil([&] { return find(QStringLiteral("スライドの差し替え"))->due == cal.date(2026, 10, 1, 15, 0); }));
    EXPECT_TRUE(find(QStringLiteral("スライドの差し替え"))->dueHasTime);
}

TEST_F(Chip, ShortMovesAreClicksAndChipsWithoutDaysStayPut)
{
    TaskChip* c = chip(QStringLiteral("見積書を送る"), false);
    QStringList edited;
    QObject::connect(c, &TaskChip::editRequested, [&](const TaskItem& t) { edited << t.title; });
    // Pressed at x 40 to hit the title, not the mark, which completes the task instead of editing
    // it.
    drag(c, {40, 10}, {3, 0});
    EXPECT_EQ(edited, QStringList{QStringLiteral("見積書を送る")}) << "under 4 points the title is clicked";
    // Far enough for a drag, but this chip has no day function, so neither its place nor the due
    // may change.
    drag(c, {40, 10}, {200, 0});
    EXPECT_EQ(c->pos(), QPoint(110, 10));
    QTest::qWait(100);
    EXPECT_EQ(find(QStringLiteral("見積書を送る"))->due, model->calendar().date(2026, 9, 30));

    EXPECT_EQ(TaskChip::helpText(*find(QStringLiteral("見積書を送る")), model->calendar()),
              QStringLiteral("タスク: 見積書を送る（期限 09/30（水））"));
    QTest::mouseClick(c, Qt::LeftButton, {}, c->markRect().center().toPoint());
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("見積書を送る")); })) << "the mark completes it";
}

} // namespace

namespace {

TEST_F(Chip, ItsBarFollowsThePointerAndComesBack)
{
    auto* bar = new QWidget(&host);
    bar->setGeometry(110, 10, 90, 20);
    // The chip is a child of the bar and fills it, so moving the chip alone would push it out of
    // the visible area. The drag target makes the bar move instead.
    auto* c = new TaskChip(*model, *find(QStringLiteral("見積書を送る")), bar);
    c->setGeometry(0, 0, 90, 20);
    c->setDragTarget(bar);
    // No position has a day here, so the drop changes no task and the bar must return to its
    // place.
    c->setDayAt([](QPointF) { return std::optional<Instant>(); });
    bar->show();
    const QPoint start = c->mapToGlobal(QPoint(10, 10));
    QTest::mousePress(c, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(c, c->mapFromGlobal(start + QPoint(60, 30)));
    // The bar moves by the pointer's full way: 110 + 60 and 10 + 30.
    EXPECT_EQ(bar->pos(), QPoint(170, 40)) << "the bar, which clips the chip, moves with the pointer";
    // Mapped again because the bar has moved since the press, and the chip with it.
    QTest::mouseRelease(c, Qt::LeftButton, {}, c->mapFromGlobal(start + QPoint(60, 30)));
    EXPECT_EQ(bar->pos(), QPoint(110, 10));
}

} // namespace
