/*
 * Checks the plain values behind the task views: copying a task with some fields changed, moving
 * its due date, grouping lists into sections, and the connection state. A rule that runs through
 * the task tests is that a task without a due date has no time flag, however the copy was asked
 * for. Moving a due date builds on the same split: the day comes from the target, and the clock
 * from the task if it is timed.
 */
#include "core/AppCalendar.h"
#include "tasks/TaskItem.h"
#include "tasks/TaskListSection.h"
#include "tasks/TasksConnection.h"

#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

namespace {

// Fills the fields by position, with notes, due date, position and time flag set, so that a copy
// which loses one of them shows up in a comparison.
TaskItem timed(const AppCalendar& cal)
{
    return {QStringLiteral("t"),
            QStringLiteral("l"),
            QStringLiteral("電話"),
            QStringLiteral("メモ"),
            cal.date(2026, 9, 29, 15, 30),
            {},
            QStringLiteral("1"),
            true};
}

TEST(TaskItemTest, WithKeepsAbsentFieldsAndClearsPresentNones)
{
    const AppCalendar cal;
    const TaskItem t = timed(cal);
    EXPECT_EQ(t.with({}), t);

    // An absent field means keep, a field that is present but empty means clear. Here the due date
    // is given as empty, which is different from not naming it.
    const TaskItem noDue = t.with({.due = std::optional<Instant>{}});
    EXPECT_FALSE(noDue.due);
    EXPECT_FALSE(noDue.dueHasTime) << "a task without due has no time, even when the flag was not given";

    // The first copy has no due date, so asking for a time on it has no effect.
    const TaskItem untimed = t.with({.due = std::optional<Instant>{}}).with({.dueHasTime = true});
    EXPECT_FALSE(untimed.dueHasTime);

    EXPECT_EQ(t.with({.title = QStringLiteral("x")}).notes, t.notes);
    EXPECT_FALSE(t.with({.notes = std::optional<QString>{}}).notes);

    // Changes two fields at once; id and position must come through untouched.
    const TaskItem moved = t.with({.title = QStringLiteral("新"), .listID = QStringLiteral("l2")});
    EXPECT_EQ(moved.id, t.id);
    EXPECT_EQ(moved.position, t.position);
    EXPECT_EQ(moved.listID, QStringLiteral("l2"));
    EXPECT_EQ(moved.title, QStringLiteral("新"));
}

TEST(TaskItemTest, MovingDueKeepsTheClockOfTimedTasksOnly)
{
    const AppCalendar cal;
    const TaskItem t = timed(cal);
    // The 8:45 must not show up in any result: the timed task keeps its 15:30 and lands on 2
    // October 15:30, the untimed one takes the start of that day.
    const Instant target = cal.date(2026, 10, 2, 8, 45);

    const TaskItem keep = t.movingDue(target, cal);
    EXPECT_EQ(keep.due, cal.date(2026, 10, 2, 15, 30));
    EXPECT_TRUE(keep.dueHasTime);

    TaskItem allDay = t;
    allDay.due = cal.date(2026, 9, 29);
    allDay.dueHasTime = false;
    const TaskItem day = allDay.movingDue(target, cal);
    EXPECT_EQ(day.due, cal.date(2026, 10, 2));
    EXPECT_FALSE(day.dueHasTime);

    TaskItem none = t;
    // With no old due date there is no clock to keep, so the task gets the start of the target
    // day.
    none.due.reset();
    none.dueHasTime = false;
    EXPECT_EQ(none.movingDue(target, cal).due, cal.date(2026, 10, 2));

    const TaskItem cleared = t.movingDue(std::nullopt, cal);
    EXPECT_FALSE(cleared.due);
    EXPECT_FALSE(cleared.dueHasTime);
    // Putting the two cleared fields back must give the original task, which shows that nothing
    // else was lost.
    EXPECT_EQ(cleared.with({.due = t.due, .dueHasTime = true}), t) << "only due and the time flag change";
}

TEST(TaskItemTest, MovingDueOntoASkippedTimeTakesTheNextOne)
{
    // Set before the calendar is made, so that the calendar works in a zone whose clocks go
    // forward on 8 March 2026.
    const ZoneGuard zone("America/New_York");
    const AppCalendar cal;
    TaskItem t = timed(cal);
    // 2:30 exists on 1 March. Keeping that clock while moving to 8 March asks for a time that the
    // day skips.
    t.due = cal.date(2026, 3, 1, 2, 30);
    const TaskItem moved = t.movingDue(cal.date(2026, 3, 8, 12), cal);
    EXPECT_EQ(cal.parts(*moved.due).day, 8);
    // 2:30 does not exist on the day the clocks go forward: the next time that exists is 3:00.
    EXPECT_EQ(cal.parts(*moved.due).hour, 3);
    EXPECT_EQ(cal.parts(*moved.due).minute, 0);
}

TEST(TaskListSectionTest, OneSectionHoldsEveryList)
{
    // No lists still give one section, with a fixed id and no title, so a view has a section to
    // show from the start.
    const auto empty = TaskListSection::make({});
    ASSERT_EQ(empty.size(), 1);
    EXPECT_EQ(empty[0].id, QStringLiteral("all"));
    EXPECT_FALSE(empty[0].title);
    EXPECT_TRUE(empty[0].lists.isEmpty());

    // Given as b before a on purpose: the section keeps the order and does not sort.
    const QList<TaskList> lists{{QStringLiteral("b"), QStringLiteral("B")}, {QStringLiteral("a"), QStringLiteral("A")}};
    EXPECT_EQ(TaskListSection::make(lists)[0].lists, lists);
}

TEST(TasksConnectionTest, StartsLoading)
{
    EXPECT_EQ(TasksConnection::working().state, TasksConnection::State::Working);
    EXPECT_EQ(TasksConnection::working().text, QStringLiteral("読み込み中…"));
    // The text is part of the comparison, so a second failure with another reason counts as a new
    // state.
    EXPECT_NE(TasksConnection::failed(QStringLiteral("a")), TasksConnection::failed(QStringLiteral("b")));
}

} // namespace
