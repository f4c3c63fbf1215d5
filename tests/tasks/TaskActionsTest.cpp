/*
 * Runs the calls of TaskActions against a fake host and a recording writer, and compares three
 * things for each: the line the user would see, the change kept for undo, and the writes that
 * reached the store. An action gives the host a text and an operation; the fake starts the
 * operation at once and turns its result into a line and, on success, a recorded change. Failures
 * are placed with the writer's failAt, which counts writes from 0 and has to be set before the
 * action runs. A batch writes in order and stops at its first failure, and what it did up to then
 * stays undoable.
 */
#include "tasks/TaskActions.h"

#include "RecordingWriter.h"

#include <gtest/gtest.h>

namespace {

/// Runs changes at once and records what the undo history would show and keep.
class FakeHost : public TaskActionHost {
public:
    // Shared, so that a test can set failAt before the action and read the log after it.
    std::shared_ptr<RecordingWriter> writer = std::make_shared<RecordingWriter>();
    // When false, connectedTaskWriter hands out null. The wording of the resulting error then
    // comes from the action, as the fake adds only its fixed prefix.
    bool connected = true;
    int selectionCleared = 0;
    QStringList lines;
    std::vector<TaskChange> recorded;

    std::shared_ptr<TaskWriter> connectedTaskWriter() const override { return connected ? writer : nullptr; }
    AppCalendar taskCalendar() const override { return AppCalendar(); }
    // Pads month and day to two digits and drops the clock: 12 June at 18:00 becomes "06/12". The
    // expected lines below depend on this exact form.
    QString taskDayLabel(Instant day) const override
    {
        const DateParts p = AppCalendar().parts(day);
        return QStringLiteral("%1/%2").arg(p.month, 2, 10, QLatin1Char('0')).arg(p.day, 2, 10, QLatin1Char('0'));
    }
    void clearTaskSelection() override { ++selectionCleared; }
    void runTaskChange(const QString& text, TaskChangeOp op) override
    {
        // The text is captured by value because the parameter is only a reference; the callback
        // stays valid even if the operation answers after this method has returned.
        op([this, text](TaskResult<TaskRun> r) {
            if (!r.ok()) {
                lines << QStringLiteral("error: タスクを変更できませんでした: ") + r.error().text;
                return;
            }
            // A result can be ok and still carry a failureLine, when part of the work was done.
            // The change is recorded in both cases, since the finished part must be undoable; only
            // a plain error returns before this point and records nothing.
            recorded.push_back(r.value().change);
            lines << (r.value().failureLine ? QStringLiteral("error+undo: ") + *r.value().failureLine
                                            : QStringLiteral("done+undo: ") + text);
        });
    }
};

TaskItem task(const char* id, const char* title, const char* list = "l1")
{
    // Fills id, list and title by position and leaves the remaining fields at their defaults, so
    // the task has no due date. The title is read as UTF-8 because the tests use Japanese titles.
    return {QString::fromLatin1(id), QString::fromLatin1(list), QString::fromUtf8(title)};
}

// Table of actions, each on a fresh host. One call must give exactly one line and one recorded
// change, whether it writes one task or three.
TEST(TaskActionsTest, EachActionShowsItsLineAndRecordsItsChange)
{
    const AppCalendar cal;
    // The 18:00 belongs to the chosen day, while the timed task is due at 9:15. The label shows
    // neither clock.
    const Instant day = cal.date(2025, 6, 12, 18);
    TaskItem timed = task("a", "電話");
    timed.due = cal.date(2025, 6, 1, 9, 15);
    timed.dueHasTime = true;
    const QList<TaskItem> three{task("1", "一"), task("2", "二"), task("3", "三")};
    struct Case {
        std::function<void(FakeHost&)> act;
        const char* line;
        QStringList writes;
    };
    // The move cases pass the id l2 and expect the list's name in the line. In the last case the
    // fourth task is already in l2, so it is left out of both the writes and the count: four tasks
    // go in, three moves and "3件" come out.
    const QList<Case> cases{
        {[&](FakeHost& h) { TaskActions::complete(task("a", "X"), h); }, "完了にしました: X", {"complete a"}},
        {[&](FakeHost& h) { TaskActions::setDue(timed, day, h); }, "期限を06/12にしました: 電話", {"update a 電話"}},
        {[&](FakeHost& h) { TaskActions::setDue(task("a", "X"), std::nullopt, h); },
         "期限をなくしました: X",
         {"update a X"}},
        {[&](FakeHost& h) { TaskActions::remove(task("a", "X"), h); }, "削除しました: X", {"remove a"}},
        {[&](FakeHost& h) { TaskActions::move(task("a", "X"), QStringLiteral("l2"), h); },
         "「買い物」へ移動しました: X",
         {"move a l2"}},
        {[&](FakeHost& h) { TaskActions::completeMany(three, h); },
         "3件を完了にしました",
         {"complete 1", "complete 2", "complete 3"}},
        {[&](FakeHost& h) { TaskActions::setDueMany(three, day, h); },
         "3件の期限を06/12にしました",
         {"update 1 一", "update 2 二", "update 3 三"}},
        {[&](FakeHost& h) { TaskActions::setDueMany(three, std::nullopt, h); },
         "3件の期限をなくしました",
         {"update 1 一", "update 2 二", "update 3 三"}},
        {[&](FakeHost& h) { TaskActions::removeMany(three, h); },
         "3件を削除しました",
         {"remove 1", "remove 2", "remove 3"}},
        {[&](FakeHost& h) { TaskActions::moveMany(three + QList{task("4", "四", "l2")}, QStringLiteral("l2"), h); },
         "3件を「買い物」へ移動しました",
         {"move 1 l2", "move 2 l2", "move 3 l2"}},
    };
    for (const Case& c : cases) {
        FakeHost host;
        c.act(host);
        EXPECT_EQ(host.lines, QStringList{QStringLiteral("done+undo: ") + QString::fromUtf8(c.line)});
        EXPECT_EQ(host.writer->log, c.writes) << c.line;
        EXPECT_EQ(host.recorded.size(), 1u);
        // More than one write marks a batch here. A batch clears the selection once, not once per
        // task, and an action on a single task leaves the selection alone.
        EXPECT_EQ(host.selectionCleared, c.writes.size() > 1 ? 1 : 0) << c.line;
    }
}

// Moves a timed and an untimed task to the same day in one batch and looks at the recorded edits,
// because the write log shows only id and title.
TEST(TaskActionsTest, NewDueKeepsTheTimeOfTimedTasksOnly)
{
    const AppCalendar cal;
    TaskItem timed = task("a", "電話");
    timed.due = cal.date(2025, 6, 1, 9, 15);
    timed.dueHasTime = true;
    TaskItem untimed = task("b", "牛乳");
    untimed.due = cal.date(2025, 6, 1);
    FakeHost host;
    // The 18:00 of the target is used by neither task. The timed one goes from 1 June 9:15 to 12
    // June 9:15, the untimed one to the start of 12 June.
    TaskActions::setDueMany({timed, untimed}, cal.date(2025, 6, 12, 18), host);
    // std::get throws if the record is not a batch, which fails the test. The edits stand in the
    // order in which the tasks were given.
    const auto& batch = std::get<TaskChange::Batch>(host.recorded[0].value()).changes;
    const auto& first = std::get<TaskChange::Edited>(batch[0].value());
    // The edit keeps the whole old task, so that an undo can bring back 1 June 9:15 and not just
    // the day.
    EXPECT_EQ(first.from, timed);
    EXPECT_EQ(first.to.due, cal.date(2025, 6, 12, 9, 15));
    EXPECT_TRUE(first.to.dueHasTime);
    const auto& second = std::get<TaskChange::Edited>(batch[1].value());
    EXPECT_EQ(second.to.due, cal.date(2025, 6, 12));
    EXPECT_FALSE(second.to.dueHasTime);
}

TEST(TaskActionsTest, WithoutAWriterEveryActionFailsAndRecordsNothing)
{
    FakeHost host;
    // With no writer, the single action, the batch and the save must all end in the same plain
    // error, which gives three equal lines and no undo entry.
    host.connected = false;
    TaskActions::complete(task("a", "X"), host);
    TaskActions::completeMany({task("a", "X")}, host);
    TaskActions::save(task("a", "X"), task("a", "Y"), QStringLiteral("l1"), host);
    EXPECT_EQ(host.lines,
              QStringList(3, QStringLiteral("error: タスクを変更できませんでした: リマインダーを読み込めていません")));
    EXPECT_TRUE(host.recorded.empty());
}

TEST(TaskActionsTest, ABatchThatStopsKeepsWhatItDidAndSaysWhereItStopped)
{
    FakeHost host;
    // Lets write 0 pass and refuses write 1, so the batch stops at the second of three tasks.
    host.writer->failAt = 1;
    TaskActions::completeMany({task("1", "一"), task("2", "二"), task("3", "三")}, host);
    // The refused write is in the log too, as the writer notes the attempt. The third task is
    // missing because the batch did not go on.
    EXPECT_EQ(host.writer->log, (QStringList{QStringLiteral("complete 1"), QStringLiteral("complete 2")}));
    ASSERT_EQ(host.recorded.size(), 1u);
    // Only the first task is in the record. Including the second would make an undo reopen a task
    // that was not completed.
    EXPECT_EQ(host.recorded[0], TaskChange(TaskChange::Batch{{TaskChange::Completed{task("1", "一"), true}}}));
    // The line counts the changes that worked and names the task that did not, then gives the
    // store's reason.
    EXPECT_EQ(host.lines,
              QStringList{QStringLiteral("error+undo: 1件を変更しました。「二」は変更できませんでした: "
                                         "リマインダーのリストが見つかりません")});

    FakeHost first;
    // Refusing the very first write leaves nothing done, so the result is a plain error: no count,
    // no task name and no undo entry.
    first.writer->failAt = 0;
    TaskActions::removeMany({task("1", "一"), task("2", "二")}, first);
    EXPECT_TRUE(first.recorded.empty());
    EXPECT_EQ(first.lines,
              QStringList{QStringLiteral("error: タスクを変更できませんでした: "
                                         "リマインダーのリストが見つかりません")});
}

// Saving the form compares the opened task with the edited one and writes only the differences: a
// new list causes a move, changed fields cause an update, and neither means no write and no line.
TEST(TaskActionsTest, SavingRecordsTheMoveAndTheEditAsNeeded)
{
    const TaskItem opened = task("a", "旧");
    struct Case {
        TaskItem edited;
        const char* list;
        QStringList writes;
        int changes; // 0: no line
    };
    // Notes alone are enough for an update; the log still shows the old title there, because the
    // title did not change. With both a new list and a new title, the move comes first.
    const QList<Case> cases{
        {opened, "l1", {}, 0},
        {opened, "l2", {"move a l2"}, 1},
        {opened.with({.title = QStringLiteral("新")}), "l1", {"update a 新"}, 1},
        {opened.with({.notes = QStringLiteral("メモ")}), "l1", {"update a 旧"}, 1},
        {opened.with({.title = QStringLiteral("新")}), "l2", {"move a l2", "update a 新"}, 2},
    };
    for (const Case& c : cases) {
        FakeHost host;
        TaskActions::save(opened, c.edited, QString::fromLatin1(c.list), host);
        EXPECT_EQ(host.writer->log, c.writes);
        // Nothing was recorded in this case, so recorded[0] below must not be reached.
        if (c.changes == 0) {
            EXPECT_TRUE(host.lines.isEmpty());
            continue;
        }
        EXPECT_EQ(host.lines, QStringList{QStringLiteral("done+undo: 変更しました: ") + c.edited.title});
        const auto* batch = std::get_if<TaskChange::Batch>(&host.recorded[0].value());
        // A single change is recorded bare and counts as 1; only a move together with an edit is
        // wrapped in a batch of two.
        EXPECT_EQ(batch ? int(batch->changes.size()) : 1, c.changes);
        if (batch) {
            // The order matters for undo, which goes from last to first: the edit is taken back
            // while the task is still in l2, and then the task returns to its list. That is why
            // the edit must start from a task in l2 and not from the opened one in l1.
            EXPECT_TRUE(std::holds_alternative<TaskChange::Moved>(batch->changes[0].value()));
            const auto& edit = std::get<TaskChange::Edited>(batch->changes[1].value());
            EXPECT_EQ(edit.from.listID, QStringLiteral("l2")) << "the edit starts from the moved task";
            EXPECT_EQ(edit.to.title, QStringLiteral("新"));
        }
    }
}

TEST(TaskActionsTest, AMoveThatWorkedStaysRecordedWhenTheEditFails)
{
    FakeHost host;
    // The move is write 0 and works; the edit is write 1 and is refused.
    host.writer->failAt = 1;
    const TaskItem opened = task("a", "旧");
    TaskActions::save(opened, opened.with({.title = QStringLiteral("新")}), QStringLiteral("l2"), host);
    ASSERT_EQ(host.recorded.size(), 1u);
    // The move stands alone, not in a batch of one, and remains undoable although the save as a
    // whole did not finish.
    EXPECT_TRUE(std::holds_alternative<TaskChange::Moved>(host.recorded[0].value()));
    ASSERT_EQ(host.lines.size(), 1);
    // Only the start is compared, as the rest is the store's reason.
    EXPECT_TRUE(host.lines[0].startsWith(QStringLiteral("error+undo: 移動しましたが、変更は保存できませんでした: ")));

    // A failing edit without a move records nothing.
    FakeHost alone;
    alone.writer->failAt = 0;
    TaskActions::save(opened, opened.with({.title = QStringLiteral("新")}), QStringLiteral("l1"), alone);
    EXPECT_TRUE(alone.recorded.empty());
    ASSERT_EQ(alone.lines.size(), 1);
    EXPECT_TRUE(alone.lines[0].startsWith(QStringLiteral("error: ")));
}

// The only task is already in the target list, so nothing is left to move. The action then ends
// without a line and without clearing the selection, unlike a batch that writes.
TEST(TaskActionsTest, MovingTasksThatAreAllThereDoesNothing)
{
    FakeHost host;
    TaskActions::moveMany({task("1", "一", "l2")}, QStringLiteral("l2"), host);
    EXPECT_TRUE(host.lines.isEmpty());
    EXPECT_EQ(host.selectionCleared, 0);
}

} // namespace
