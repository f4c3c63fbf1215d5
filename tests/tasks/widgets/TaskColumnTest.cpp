/*
 * Tests the task column on two levels. The first part calls TaskColumnRules directly with small
 * hand-made tasks: their order, the due lines, selection by clicks, the next Monday and the group
 * a menu acts on. The second part puts a real TaskColumn and TaskMenu on a model filled from
 * DemoTasks. The selection and its anchor are kept in the model, so clicks on rows write them
 * there and the menu of a group reads them from there.
 */
#include "../../model/appmodel/ModelFixture.h"
#include "kit/widgets/Theme.h"

#include "tasks/DemoTasks.h"
#include "tasks/TaskColumnRules.h"
#include "tasks/TasksModel.h"
#include "tasks/widgets/TaskColumn.h"
#include "tasks/widgets/TaskMenu.h"
#include "tasks/widgets/TaskRow.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

// Builds the least a rule needs to work on. The title repeats the id, and position is the text key
// that tasks are sorted by.
TaskItem task(const char* id, const char* position, std::optional<QString> parent = std::nullopt)
{
    TaskItem t;
    t.id = QString::fromLatin1(id);
    t.title = t.id;
    t.position = QString::fromLatin1(position);
    t.parentID = parent;
    return t;
}

QStringList ids(const QList<TaskItem>& tasks)
{
    QStringList out;
    for (const TaskItem& t : tasks)
        out << t.id;
    return out;
}

TEST(TaskColumnRulesTest, ParentsThenTheirChildrenThenOrphans)
{
    // B is A's child with the lowest position of all; C sorts before A; D's parent is not in the list; E is a
    // child of a child.
    const QList<TaskItem> tasks{task("A", "5"),
                                task("B", "1", QStringLiteral("A")),
                                task("C", "3"),
                                task("D", "0", QStringLiteral("X")),
                                task("E", "0", QStringLiteral("B"))};
    // C (3) comes before A (5), and B follows A because its own 1 does not count against top-level
    // tasks. D and E have the lowest key, yet go to the end: D's parent is missing, and E's parent
    // is itself a child.
    EXPECT_EQ(ids(TaskColumnRules::ordered(tasks)), (QStringList{"C", "A", "B", "D", "E"}));
}

TEST(TaskColumnRulesTest, DueLines)
{
    const AppCalendar cal;
    // Noon, so that the first case, due at 9:00 the same day, has already passed by the clock.
    const Instant now = cal.date(2026, 6, 11, 12, 0);
    struct Case {
        Instant due;
        bool timed;
        QString text;
        bool late;
    };
    // Late goes by the day, not the hour: 9:00 today is not late at noon, while yesterday's due
    // is.
    const QList<Case> cases{
        {cal.date(2026, 6, 11, 9, 0), true, QStringLiteral("今日 9:00まで"), false},
        {cal.date(2026, 6, 12), false, QStringLiteral("明日まで"), false},
        {cal.date(2026, 6, 10), false, QStringLiteral("06/10（水）まで"), true},
    };
    for (const Case& c : cases) {
        TaskItem t = task("t", "0");
        t.due = c.due;
        t.dueHasTime = c.timed;
        const auto line = TaskColumnRules::dueLine(t, now, cal);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text, c.text);
        EXPECT_EQ(line->late, c.late) << c.text.toStdString();
    }
    EXPECT_FALSE(TaskColumnRules::dueLine(task("t", "0"), now, cal));
}

TEST(TaskColumnRulesTest, ClicksSelect)
{
    using Click = TaskColumnRules::Click;
    // A range needs the order in which the rows are shown, since the selection itself is a set
    // without one.
    const QStringList order{"r1", "r2", "r3", "r4", "r5", "r6"};
    // Shift without an anchor: only that row, and still no anchor.
    auto s = TaskColumnRules::click({}, QStringLiteral("r4"), Click::Range, order);
    EXPECT_EQ(s, (TaskColumnRules::Selected{{"r4"}, std::nullopt}));
    s = TaskColumnRules::click(s, QStringLiteral("r2"), Click::Plain, order);
    // A plain click empties the selection and only sets the anchor; r2 itself is not selected.
    EXPECT_EQ(s, (TaskColumnRules::Selected{{}, QStringLiteral("r2")}));
    s = TaskColumnRules::click(s, QStringLiteral("r5"), Click::Range, order);
    // The range runs from the anchor to the clicked row, both included, and leaves the anchor at
    // r2, so another range would start there again.
    EXPECT_EQ(s, (TaskColumnRules::Selected{{"r2", "r3", "r4", "r5"}, QStringLiteral("r2")}));
    s = TaskColumnRules::click(s, QStringLiteral("r3"), Click::Toggle, order);
    // Toggling takes r3 out of the selection and still makes it the new anchor.
    EXPECT_EQ(s, (TaskColumnRules::Selected{{"r2", "r4", "r5"}, QStringLiteral("r3")}));
}

TEST(TaskColumnRulesTest, NextMondayAndGroups)
{
    const AppCalendar cal;
    // 2026-06-14 is a Sunday, 2026-06-15 a Monday.
    EXPECT_EQ(TaskColumnRules::nextMonday(cal.date(2026, 6, 14), cal), cal.date(2026, 6, 15));
    // Asked on a Monday, the answer is the one a week later, never the same day.
    EXPECT_EQ(TaskColumnRules::nextMonday(cal.date(2026, 6, 15), cal), cal.date(2026, 6, 22));

    const QList<TaskList> lists{{"l1", "A", {task("a", "0"), task("b", "1")}}, {"l2", "B", {task("c", "0")}}};
    // The group takes in selected tasks of other lists too: a and b are in l1, c is in l2.
    EXPECT_EQ(ids(TaskColumnRules::group(task("b", "1"), {"a", "b", "c"}, lists)), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(TaskColumnRules::group(task("b", "1"), {"b"}, lists).isEmpty()) << "one selected task is no group";
    EXPECT_TRUE(TaskColumnRules::group(task("b", "1"), {"a", "c"}, lists).isEmpty()) << "a task outside the selection";
}

void settle()
{
    // Handling one event can queue the next, so a single pass would not see a chain of queued
    // calls through to its end.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// Gives each test a model with the demo tasks already loaded, so a column or menu built in the
// test finds them at once.
class Column : public ModelFixture {
protected:
    void SetUp() override
    {
        model = startedModel();
        model->setTaskWriter(tasks);
        tasks->refresh();
        settle();
    }
    // Takes the writer out of the model before the fixture's members are destroyed.
    void TearDown() override { model->setTaskWriter({}); }
    std::shared_ptr<TasksModel> tasks = std::make_shared<TasksModel>(std::make_shared<DemoTasks>());
    std::unique_ptr<AppModel> model;
};

TEST_F(Column, ClicksWithModifiersSelectRows)
{
    TaskColumn column(*model, *tasks);
    column.resize(248, 700);
    column.show();
    const QList<TaskRow*> rows = column.findChildren<TaskRow*>();
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(column.order().size(), rows.size());
    // findChildren need not follow the order on screen, so a row is looked up by the id at that
    // place in column.order().
    auto row = [&](int i) {
        for (TaskRow* r : rows) {
            if (r->task().id == column.order().at(i))
                return r;
        }
        // The cast gives both returns the same type, which the lambda needs to deduce its result.
        return static_cast<TaskRow*>(nullptr);
    };
    QTest::mouseClick(row(0), Qt::LeftButton);
    EXPECT_TRUE(model->selectedTaskIDs().isEmpty());
    // The first click leaves nothing selected but sets the anchor, from which the Shift click
    // below selects rows 0 to 2.
    EXPECT_EQ(model->taskSelectionAnchor(), column.order().at(0));
    QTest::mouseClick(row(2), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(model->selectedTaskIDs(),
              (QSet<QString>{column.order().at(0), column.order().at(1), column.order().at(2)}));
    QTest::mouseClick(row(1), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(model->selectedTaskIDs().contains(column.order().at(1)));
    // Only row 1 was taken out; the rest of the range stays selected, and the row widget shows it.
    EXPECT_TRUE(row(0)->isSelected());
}

// The column's colours come from the table in use: after a switch to dark no part of it may keep a light one.
TEST_F(Column, FollowsASwitchToDark)
{
    TaskColumn column(*model, *tasks);
    column.resize(248, 700);
    column.show();
    // Switched while the column is already on screen, because colours set once at construction are
    // what could stay behind.
    Theme::setScheme(Theme::Scheme::Dark);
    settle();
    const Theme& light = Theme::light();
    // Collects the name and class of each widget that kept a light colour, so one failure lists
    // them all.
    QStringList stale;
    for (QWidget* w : column.findChildren<QWidget*>()) {
        const QColor c = w->palette().color(QPalette::WindowText);
        if (w->isVisible() && (c == light.secondary || c == light.accent || c == light.red))
            stale << w->objectName() + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className());
    }
    // The scheme is set for the whole process, so it goes back to light for the tests that follow.
    Theme::setScheme(Theme::Scheme::Light);
    EXPECT_TRUE(stale.isEmpty()) << stale.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Column, TheMenuOfAGroupCountsItsTasks)
{
    QStringList all;
    for (const TaskList& l : tasks->lists()) {
        for (const TaskItem& t : l.tasks)
            all << t.id;
    }
    ASSERT_GE(all.size(), 3);
    // The same task as all.at(0), so it belongs to the selection made below. For a task outside it
    // the menu would be the single one.
    const TaskItem first = tasks->lists().front().tasks.front();
    QWidget host;
    // Nothing is selected yet, so this menu acts on one task and its texts carry no count. The
    // host is declared first and outlives both menus.
    std::unique_ptr<QMenu> single(TaskMenu::build(first, *model, tasks->lists(), &host));
    QStringList texts;
    for (QAction* a : single->actions())
        texts << a->text();
    EXPECT_EQ(texts.first(), QStringLiteral("完了にする"));
    EXPECT_EQ(texts.last(), QStringLiteral("削除…"));

    // The same call as before now gives the menu of a group: only the selection in the model has
    // changed.
    model->setSelectedTaskIDs({all.at(0), all.at(1), all.at(2)});
    std::unique_ptr<QMenu> group(TaskMenu::build(first, *model, tasks->lists(), &host));
    EXPECT_EQ(group->actions().first()->text(), QStringLiteral("3件を完了にする"));
    EXPECT_EQ(group->actions().last()->text(), QStringLiteral("3件を削除…"));
}

} // namespace
