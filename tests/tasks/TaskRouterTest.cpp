/*
 * Checks the demo backend's fixed content and the router that spreads calls over several backends.
 * The demo lists depend on an environment variable, and its writes are answered through the event
 * loop but not stored. The router looks up a task's list id in a table of owners, which
 * registerOwners fills and a successful load replaces; ids that are not in the table go to the
 * wrapped backend. The router test leaves calls open in scripted backends and answers them by
 * hand, so it can look at the table before and after each load.
 */
#include "tasks/TaskRouter.h"
#include "core/AppCalendar.h"
#include "tasks/DemoTasks.h"

#include "ScriptedBackend.h"
#include "support/RunOptionsReload.h"

#include <gtest/gtest.h>

namespace {

// The answer comes from the event loop, so out is still empty until settle has run.
QList<TaskList> loadDemo(TasksBackend& backend)
{
    QList<TaskList> out;
    backend.lists([&](TaskResult<QList<TaskList>> r) { out = r.value(); });
    settle();
    return out;
}

// Flattens lists and tasks into one sequence, with task ids indented by two spaces. A single
// comparison then covers the order, the nesting and any missing or extra entry.
QStringList idsOf(const QList<TaskList>& lists)
{
    QStringList out;
    for (const TaskList& l : lists) {
        out << l.id;
        for (const TaskItem& t : l.tasks)
            out << QStringLiteral("  ") + t.id;
    }
    return out;
}

TEST(DemoTasksTest, FixedContentAndRemindersListsOnlyForOne)
{
    const AppCalendar cal;
    struct Case {
        const char* value;
        bool extra;
    };
    // Only the exact value "1" adds the two reminders lists; "true", "0", an empty value and an
    // unset variable do not. A null value stands for unset, which is tested apart from empty.
    for (const Case c :
         {Case{nullptr, false}, Case{"1", true}, Case{"true", false}, Case{"0", false}, Case{"", false}}) {
        if (c.value)
            qputenv("PLENNA_DEMO_REMINDERS", c.value);
        else
            qunsetenv("PLENNA_DEMO_REMINDERS");
        // The variable is set first, then the options are reloaded, and only then is the demo
        // built, so that each case runs with its own value.
        reloadRunOptions();
        DemoTasks demo;
        const QList<TaskList> lists = loadDemo(demo);
        QStringList want{QStringLiteral("l1"),
                         QStringLiteral("  t1"),
                         QStringLiteral("  t2"),
                         QStringLiteral("  t3"),
                         QStringLiteral("l2"),
                         QStringLiteral("  t4")};
        if (c.extra)
            want << QStringLiteral("r1") << QStringLiteral("r2");
        EXPECT_EQ(idsOf(lists), want) << (c.value ? c.value : "(unset)");
        // The indexes 2 and 3 exist only when the extra lists are there.
        if (c.extra) {
            EXPECT_EQ(lists[2].title, QStringLiteral("マイタスク"));
            EXPECT_EQ(lists[3].title, QStringLiteral("買い物"));
            EXPECT_TRUE(lists[2].fromReminders && lists[3].fromReminders);
        }
        EXPECT_FALSE(lists[0].fromReminders);
        const TaskItem t3 = lists[0].tasks[2];
        EXPECT_EQ(t3.due, cal.date(2026, 9, 29, 15));
        EXPECT_TRUE(t3.dueHasTime);
        EXPECT_EQ(t3.notes, QStringLiteral("p12 と p18"));
        EXPECT_EQ(lists[0].tasks[0].due, cal.date(2026, 9, 30));
        EXPECT_FALSE(lists[0].tasks[0].dueHasTime);
    }
    // Takes the variable out again and reloads, so that tests running later in the same process do
    // not inherit the last case.
    qunsetenv("PLENNA_DEMO_REMINDERS");
    reloadRunOptions();
}

TEST(DemoTasksTest, WritesAnswerButKeepNothing)
{
    DemoTasks demo;
    std::optional<TaskItem> added;
    // Asks for a time without giving a due date; the answer must drop the flag.
    demo.insert(
        QStringLiteral("牛乳"), std::nullopt, std::nullopt, true, QStringLiteral("l1"), [&](TaskResult<TaskItem> r) {
            added = r.value();
        });
    EXPECT_FALSE(added) << "answers come from the event loop, never from inside the call";
    settle();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->position, QStringLiteral("0"));
    EXPECT_FALSE(added->dueHasTime) << "no time flag without a due date";
    EXPECT_EQ(added->id.size(), 36);
    // A fresh load still shows the three fixed tasks of l1, so the insert was answered but not
    // kept.
    EXPECT_EQ(loadDemo(demo)[0].tasks.size(), 3);

    TaskItem moved;
    // The answer is the task with its new list and its old id, as a caller would expect from a
    // real move.
    demo.move(loadDemo(demo)[0].tasks[0], QStringLiteral("l2"), [&](TaskResult<TaskItem> r) { moved = r.value(); });
    settle();
    EXPECT_EQ(moved.listID, QStringLiteral("l2"));
    EXPECT_EQ(moved.id, QStringLiteral("t1"));
}

TEST(TaskRouterTest, SendsEachListToTheBackendThatReturnedIt)
{
    auto single = std::make_shared<ScriptedBackend>();
    auto other = std::make_shared<ScriptedBackend>();
    auto router = std::make_shared<TaskRouter>(single);
    // Routing goes by the list id, so the task needs no more than that and an id of its own.
    const TaskItem inL9{QStringLiteral("t"), QStringLiteral("l9")};

    // Before any load every list belongs to the wrapped backend.
    router->remove(inL9, [](TaskResult<TaskDone>) {});
    EXPECT_EQ(single->calls.size(), 1);
    single->calls.clear();

    // From here l9 belongs to the other backend. The remove and the first insert go there, which
    // makes two calls, while the insert into the unregistered list goes to the wrapped one.
    router->registerOwners({{other, {TaskList{QStringLiteral("l9")}}}});
    router->remove(inL9, [](TaskResult<TaskDone>) {});
    router->insert(QStringLiteral("x"), {}, {}, false, QStringLiteral("l9"), [](TaskResult<TaskItem>) {});
    router->insert(QStringLiteral("x"), {}, {}, false, QStringLiteral("new"), [](TaskResult<TaskItem>) {});
    EXPECT_EQ(other->calls.size(), 2);
    EXPECT_EQ(single->calls.size(), 1) << "a list no load returned goes to the wrapped backend";
    single->calls.clear();
    other->calls.clear();

    // A failing load keeps the tables; a good one replaces them.
    router->lists([](TaskResult<QList<TaskList>>) {});
    // The refused load must leave the table as it was, so the next remove for l9 still reaches the
    // other backend. Were the table emptied, one failed load would send writes to the wrong store.
    single->answer<QList<TaskList>>(0, TaskError::store(QStringLiteral("down")));
    router->remove(inL9, [](TaskResult<TaskDone>) {});
    EXPECT_EQ(other->calls.size(), 1);
    router->lists([](TaskResult<QList<TaskList>>) {});
    // Answering took the failed load off the script, so the new load is at index 0 again. It
    // returns only l1, and the entry for l9 goes with the old table.
    single->answer<QList<TaskList>>(0, QList<TaskList>{TaskList{QStringLiteral("l1")}});
    router->remove(inL9, [](TaskResult<TaskDone>) {});
    // Still the one call from before; the last remove did not come here.
    EXPECT_EQ(other->calls.size(), 1);
    EXPECT_EQ(single->calls.size(), 1) << "a list that disappeared goes back to the wrapped backend";
}

} // namespace
