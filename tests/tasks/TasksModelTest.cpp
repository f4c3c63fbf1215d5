/*
 * Drives the model against a backend whose answers the test gives by hand, since the order of
 * answers is what most rules here are about. Completing, editing and removing change the shown
 * lists at once and are taken back if the store refuses; moving, adding and reopening wait for the
 * store and answer their caller only after the load that follows. A load that was overtaken by a
 * newer load or by a write is dropped. Open calls sit in the backend's list in the order they were
 * made, and answering one takes it out, so the later ones move up.
 */
#include "tasks/TasksModel.h"

#include "ScriptedBackend.h"

#include <gtest/gtest.h>

namespace {

// Without a title the id serves as one, which keeps tasks apart in comparisons.
TaskItem task(const char* id, const char* list = "l1", const char* title = nullptr)
{
    return {
        QString::fromLatin1(id), QString::fromLatin1(list), title ? QString::fromUtf8(title) : QString::fromLatin1(id)};
}

// Both lists are there in each load, even when empty, so their names can be looked up. The names
// also appear in the expected flash lines.
QList<TaskList> lists(QList<TaskItem> l1, QList<TaskItem> l2 = {})
{
    return {{QStringLiteral("l1"), QStringLiteral("仕事"), l1}, {QStringLiteral("l2"), QStringLiteral("買い物"), l2}};
}

class TasksModelTest : public ::testing::Test {
protected:
    // Has to stand before the model: members are initialised in the order they are declared, and
    // the model is built from this backend.
    std::shared_ptr<ScriptedBackend> backend = std::make_shared<ScriptedBackend>();
    std::shared_ptr<TasksModel> model = std::make_shared<TasksModel>(backend);

    // Answers the newest call, which is the load that refresh has just added at the end.
    void load(const QList<TaskList>& content)
    {
        model->refresh();
        backend->answer<QList<TaskList>>(backend->calls.size() - 1, content);
    }
};

TEST_F(TasksModelTest, OnlyTheLastLoadApplies)
{
    EXPECT_EQ(model->connection(), TasksConnection::working());
    int connected = 0;
    model->onConnected = [&] { ++connected; };
    model->refresh();
    model->refresh();
    // The second answers first, then the first, older one.
    backend->answer<QList<TaskList>>(1, lists({task("new")}));
    // The newer load was at index 1 and is gone; the older one is still at index 0. Its answer
    // must neither replace the lists nor call onConnected a second time.
    backend->answer<QList<TaskList>>(0, lists({task("old")}));
    EXPECT_EQ(model->lists(), lists({task("new")}));
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(model->connection(), TasksConnection::connected());

    // A failing load after a good one keeps the lists.
    model->refresh();
    // The state turns to failed with the store's reason, but the lists from the last good load
    // stay on show.
    backend->answer<QList<TaskList>>(0, TaskError::store(QStringLiteral("つながりません")));
    EXPECT_EQ(model->lists(), lists({task("new")}));
    EXPECT_EQ(model->connection(), TasksConnection::failed(QStringLiteral("つながりません")));
}

TEST_F(TasksModelTest, ALoadOvertakenByACompletionIsDropped)
{
    // The same id is in both lists, so one completion has to take out two rows.
    load(lists({task("a"), task("b")}, {task("a", "l2")}));
    model->refresh();
    std::optional<bool> ok;
    model->setCompleted(task("a"), true, [&](TaskResult<TaskDone> r) { ok = r.ok(); });
    EXPECT_EQ(model->lists(), lists({task("b")})) << "the row goes at once, from every list";
    // The load that started before the completion answers with the task still open.
    backend->answer<QList<TaskList>>(0, lists({task("a"), task("b")}));
    // Applying the old answer would bring back a task that the user has just completed.
    EXPECT_EQ(model->lists(), lists({task("b")}));
    // The dropped load has left the script, so the completion is now at index 0.
    backend->answer<TaskDone>(0, TaskDone{});
    EXPECT_EQ(ok, true);
    EXPECT_TRUE(backend->calls.isEmpty()) << "completing does not load again";
}

TEST_F(TasksModelTest, ReopeningWaitsForTheLoadThatBringsTheTaskBack)
{
    load(lists({task("b")}));
    bool answered = false;
    // The task is not in the shown lists, as open tasks are all they hold here, so there is no row
    // that could be put back at once.
    model->setCompleted(task("a"), false, [&](TaskResult<TaskDone>) { answered = true; });
    EXPECT_EQ(model->lists(), lists({task("b")}));
    // The store has agreed, but the caller is not told yet: the answer only starts a load, and
    // that load brings the task back.
    backend->answer<TaskDone>(0, TaskDone{});
    EXPECT_FALSE(answered);
    backend->answer<QList<TaskList>>(0, lists({task("a"), task("b")}));
    EXPECT_TRUE(answered);
    EXPECT_EQ(model->lists(), lists({task("a"), task("b")}));
}

TEST_F(TasksModelTest, ARefusedWriteRestoresAndThenLoadsAgain)
{
    load(lists({task("a", "l1", "旧"), task("b")}));
    const TaskItem wanted = task("a", "l1", "新");
    std::optional<TaskError> error;
    model->update(task("a", "l1", "旧"), wanted, [&](TaskResult<TaskItem> r) { error = r.error(); });
    EXPECT_EQ(model->lists()[0].tasks[0].title, QStringLiteral("新")) << "the edit shows at once";
    // The refusal does three things: the caller gets the error, the old title returns, and a new
    // load starts.
    backend->answer<TaskItem>(0, TaskError::of(TaskError::Kind::NotFound));
    EXPECT_EQ(error->kind, TaskError::Kind::NotFound);
    EXPECT_EQ(model->lists()[0].tasks[0].title, QStringLiteral("旧"));
    // What changed elsewhere meanwhile arrives with the load that follows the restore.
    ASSERT_EQ(backend->calls.size(), 1);
    EXPECT_EQ(backend->calls[0].op, QStringLiteral("lists"));
    backend->answer<QList<TaskList>>(0, lists({task("a", "l1", "旧"), task("b"), task("c")}));
    EXPECT_EQ(model->lists()[0].tasks.size(), 3);

    // Removing b takes the row out at once, from three tasks to two. The refusal puts it back
    // without waiting for a load to answer.
    model->remove(task("b"), [](TaskResult<TaskDone>) {});
    EXPECT_EQ(model->lists()[0].tasks.size(), 2);
    backend->answer<TaskDone>(0, TaskError::store(QStringLiteral("refused")));
    EXPECT_EQ(model->lists()[0].tasks.size(), 3);
}

TEST_F(TasksModelTest, UpdateShowsTheStoredTask)
{
    load(lists({task("a")}));
    // Differs from the wanted task in title and position, so the test can tell whether the row
    // shows what was asked for or what the store kept.
    TaskItem stored = task("a", "l1", "保存後");
    stored.position = QStringLiteral("0x");
    model->update(task("a"), task("a", "l1", "希望"), [](TaskResult<TaskItem>) {});
    backend->answer<TaskItem>(0, stored);
    EXPECT_EQ(model->lists()[0].tasks[0], stored);
    // The store's answer is already the full new state of the task, so no load follows a
    // successful update.
    EXPECT_TRUE(backend->calls.isEmpty());
}

TEST_F(TasksModelTest, AddOffersOneUndoThatAnyWriteCancels)
{
    load(lists({}));
    std::optional<bool> added;
    model->add(
        QStringLiteral("牛乳"), QString(), std::nullopt, false, QStringLiteral("l2"), [&](bool b) { added = b; });
    EXPECT_EQ(backend->calls[0].task.notes, QString()) << "empty notes are passed as present";
    // The flash line and its undo appear with the store's answer. The undo key is the id the store
    // gave, as the undo has to remove exactly that task.
    backend->answer<TaskItem>(0, task("n1", "l2", "牛乳"));
    ASSERT_TRUE(model->flash());
    EXPECT_EQ(model->flash()->text, QStringLiteral("「買い物」に追加しました: 牛乳"));
    EXPECT_EQ(model->flash()->undoKey, QStringLiteral("n1"));
    EXPECT_FALSE(added) << "answers after the load that shows the task";
    // Answers the load that the add has started; only now does the caller hear of the success.
    backend->answerAll(lists({}, {task("n1", "l2")}));
    EXPECT_EQ(added, true);

    // The first call uses up the undo and sends one remove. Without that, the second would try to
    // remove the same task again.
    model->undo();
    model->undo();
    ASSERT_EQ(backend->calls.size(), 1) << "the second undo does nothing";
    EXPECT_EQ(backend->calls[0].op, QStringLiteral("remove"));
    backend->answerAll(lists({}));
    EXPECT_EQ(model->flash()->text, QStringLiteral("追加を取り消しました"));

    // Passes no callback, and a list id that no load returned. The add still goes through.
    model->add(QStringLiteral("卵"), QString(), std::nullopt, false, QStringLiteral("gone"), {});
    backend->answer<TaskItem>(0, task("n2", "gone", "卵"));
    EXPECT_EQ(model->flash()->text, QStringLiteral("「」に追加しました: 卵")) << "an unknown list has no name";
    backend->answerAll(lists({}));
    // A write that has nothing to do with the added task n2 still takes away its undo, so the undo
    // below sends nothing.
    model->remove(task("x"), [](TaskResult<TaskDone>) {});
    backend->answerAll();
    model->undo();
    EXPECT_TRUE(backend->calls.isEmpty()) << "a later write cleared the undo";

    model->add(QStringLiteral("x"), QString(), std::nullopt, false, QStringLiteral("l1"), [&](bool b) { added = b; });
    // A refused add tells the caller false, shows the reason as an error line and starts no load,
    // since nothing has changed.
    backend->answer<TaskItem>(0, TaskError::store(QStringLiteral("満杯")));
    EXPECT_EQ(added, false);
    EXPECT_EQ(model->flash()->text, QStringLiteral("追加できませんでした: 満杯"));
    EXPECT_EQ(model->flash()->kind, TasksModel::Line::Kind::Error);
    EXPECT_TRUE(backend->calls.isEmpty());
}

TEST_F(TasksModelTest, MoveAndRecreateAnswerAfterTheLoad)
{
    load(lists({task("a")}));
    std::optional<TaskItem> moved;
    model->move(task("a"), QStringLiteral("l2"), [&](TaskResult<TaskItem> r) { moved = r.value(); });
    EXPECT_EQ(model->lists(), lists({task("a")})) << "a move waits for the store";
    // The store has moved the task, but the caller waits until the load shows it in l2. By the
    // time it is answered, the lists and the result agree.
    backend->answer<TaskItem>(0, task("a", "l2"));
    EXPECT_FALSE(moved);
    backend->answer<QList<TaskList>>(0, lists({}, {task("a", "l2")}));
    EXPECT_EQ(moved, task("a", "l2"));
    EXPECT_EQ(model->listName(QStringLiteral("l2")), QStringLiteral("買い物"));
    // An id that is not in the loaded lists gives an empty name.
    EXPECT_EQ(model->listName(QStringLiteral("l3")), QString());
}

TEST_F(TasksModelTest, TheFlashTimerClearsOnlyItsOwnLine)
{
    std::vector<std::function<void()>> clears;
    // Stands in for the timer: it keeps the clearing functions so that the test can run them in
    // any order and without waiting.
    model->scheduleFlash = [&](const std::optional<TasksModel::Line>&, std::function<void()> clear) {
        clears.push_back(std::move(clear));
    };
    model->setFlash(TasksModel::Line{TasksModel::Line::Kind::Done, QStringLiteral("1")});
    model->setFlash(TasksModel::Line{TasksModel::Line::Kind::Done, QStringLiteral("2")});
    clears[0]();
    ASSERT_TRUE(model->flash());
    clears[1]();
    EXPECT_FALSE(model->flash());
}

} // namespace
