/*
 * Sends task actions and typed task lines through an app model and judges them by the flash line,
 * the undo stack and what stays in the input field. Each test starts from the two demo lists that
 * SetUp() loads. An action goes from the model to the shared TasksModel, and settle() lets the
 * answer come back before line() is read. Checks made without settle() cover what the model must
 * do at once.
 */
#include "core/Edition.h"
#include "tasks/DemoTasks.h"
#include "tasks/TaskActions.h"
#include "tasks/TasksModel.h"

#include "ModelFixture.h"

#include <QCoreApplication>

namespace {

// Repeated passes are needed because handling one event can post another. A pass does not wait for
// events still to come.
void settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

/// The app model with the task model over the demo tasks as its task writer, loaded.
class AppModelTasks : public ModelFixture {
protected:
    void SetUp() override
    {
        model = startedModel();
        model->setTaskWriter(tasks);
        tasks->refresh();
        settle();
        ASSERT_EQ(tasks->lists().size(), 2);
    }
    TaskItem task(const char* id) const
    {
        for (const TaskList& l : tasks->lists()) {
            for (const TaskItem& t : l.tasks) {
                if (t.id == QLatin1String(id))
                    return t;
            }
        }
        ADD_FAILURE() << "no task " << id;
        return {};
    }
    QString line() const { return model->flash() ? model->flash()->text : QString(); }

    std::unique_ptr<AppModel> model;
    std::shared_ptr<TasksModel> tasks = std::make_shared<TasksModel>(std::make_shared<DemoTasks>());
};

TEST_F(AppModelTasks, ActionsShowTheirLinesAndUndoThroughTheHistory)
{
    const TaskItem t1 = task("t1");
    TaskActions::complete(t1, *model);
    settle();
    EXPECT_EQ(line(), QStringLiteral("完了にしました: 見積書を送る"));
    ASSERT_TRUE(model->flash()->undoEventID);
    EXPECT_EQ(model->undoStack().size(), 1);

    model->undo(*model->flash()->undoEventID);
    settle();
    EXPECT_EQ(line(), QStringLiteral("取り消しました（見積書を送る を未完了に）"));
    model->redoLast();
    settle();
    EXPECT_EQ(line(), QStringLiteral("やり直しました（見積書を送る を完了に）"));

    // Built with the model's calendar, the same one that dayLabel() gets below, so the expected
    // label depends on neither zone nor wording.
    const Instant day = model->calendar().date(2025, 6, 12);
    TaskActions::setDue(task("t2"), day, *model);
    settle();
    EXPECT_EQ(line(),
              QStringLiteral("期限を%1にしました: 請求書の確認")
                  .arg(AppModel::dayLabel(day, model->clock()(), model->calendar())));
    TaskActions::move(task("t4"), QStringLiteral("l1"), *model);
    settle();
    EXPECT_EQ(line(), QStringLiteral("「マイタスク」へ移動しました: 報告書を提出"));

    model->setSelectedTaskIDs({QStringLiteral("t2"), QStringLiteral("t3")});
    TaskActions::completeMany({task("t2"), task("t3")}, *model);
    EXPECT_TRUE(model->selectedTaskIDs().isEmpty()) << "a batch empties the task selection at once";
    settle();
    EXPECT_EQ(line(), QStringLiteral("2件を完了にしました"));
}

TEST_F(AppModelTasks, WithoutTheTaskModelNothingIsRecorded)
{
    const TaskItem t1 = task("t1");
    // The task is copied first because task() reads through this pointer. Dropping it here takes
    // the writer away from the model too, which shows that the model does not keep it alive.
    tasks.reset();
    TaskActions::remove(t1, *model);
    settle();
    EXPECT_EQ(line(), QStringLiteral("タスクを変更できませんでした: リマインダーを読み込めていません"));
    EXPECT_TRUE(model->undoStack().isEmpty());
}

} // namespace

TEST_F(AppModelTasks, TaskLinesGoToTheDefaultList)
{
    model->setGlobalDefaults(std::nullopt, tasks->lists().front().title);
    // The fixture's clock stands at 29 September 2026, 13:40, so "tomorrow at 15" becomes
    // Wednesday 09/30, 15:00 in the expected line.
    model->setInput(QStringLiteral("Task: 明日15時 電話"));
    model->submitTask(*tasks);
    settle();
    EXPECT_EQ(line(),
              QStringLiteral("タスクを「%1」に追加しました: 電話（期限 09/30（水） 15:00）")
                  .arg(tasks->lists().front().title));
    // An added task offers no undo, unlike the changes made through TaskActions.
    EXPECT_FALSE(model->flash()->undoEventID);
    EXPECT_TRUE(model->input().isEmpty());

    model->setInput(QStringLiteral("task 牛乳を買う"));
    model->submitTask(*tasks);
    settle();
    EXPECT_EQ(line(), QStringLiteral("タスクを「%1」に追加しました: 牛乳を買う").arg(tasks->lists().front().title));

    // With no default list the line is refused before any event runs, and the input keeps its text
    // so that it can be sent again.
    model->setGlobalDefaults(std::nullopt, std::nullopt);
    model->setInput(QStringLiteral("task 牛乳を買う"));
    model->submitTask(*tasks);
    EXPECT_TRUE(line().startsWith(QStringLiteral("追加できませんでした: ")));
    EXPECT_EQ(model->input(), QStringLiteral("task 牛乳を買う"));

    // This model was not refreshed, so it has no lists loaded. The input still holds the refused
    // line.
    TasksModel offline(std::make_shared<DemoTasks>());
    model->submitTask(offline);
    EXPECT_EQ(line(), Edition::tasksNotReady());
}
