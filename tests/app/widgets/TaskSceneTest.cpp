// The task steps of a scripted scene and the task lines of the dump.
#include "app/TaskScene.h"
#include "app/SnapshotCapture.h"
#include "core/DateText.h"
#include "events/DemoSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"
#include "shell/widgets/MainWindow.h"
#include "support/WaitUntil.h"
#include "support/ZoneGuard.h"
#include "tasks/DemoTasks.h"
#include "tasks/TasksModel.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture that joins an AppModel on demo events with a TasksModel on demo tasks. The zone is the
// first member so that it is in force before the others are built, and the preferences are
// declared before the model that keeps a pointer to them.
class TaskSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DateText::reset();
        m_model = std::make_unique<AppModel>(
            m_demo,
            m_dir.filePath(QStringLiteral("sets.json")),
            [] { return DemoSource::now(); },
            false,
            false,
            &m_prefs);
        m_model->start(false);
        m_model->setTaskWriter(m_tasks);
        m_tasks->refresh();
        // Lists may arrive after refresh() has returned, so wait for them. A fatal failure here
        // makes the test framework skip the test body.
        ASSERT_TRUE(waitUntil([&] { return !m_tasks->lists().isEmpty(); }));
    }

    // Collects every dump line with the prefix, in dump order. Without a match the list is empty,
    // and value(0) on it gives an empty string instead of failing.
    QStringList lines(const QString& prefix)
    {
        QStringList out;
        for (const QString& l : SnapshotCapture::dumpLines(*m_model, m_window, {})) {
            if (l.startsWith(prefix))
                out << l;
        }
        return out;
    }
    QString flash() const { return m_model->flash() ? m_model->flash()->text : QString(); }

    ZoneGuard m_zone{"Asia/Tokyo"};
    QTemporaryDir m_dir;
    std::shared_ptr<DemoSource> m_demo = std::make_shared<DemoSource>();
    JsonPrefsStore m_prefs{QString()};
    std::unique_ptr<AppModel> m_model;
    std::shared_ptr<TasksModel> m_tasks = std::make_shared<TasksModel>(std::make_shared<DemoTasks>());
    MainWindow m_window;
};

TEST_F(TaskSceneTest, TheDumpShowsTheTaskModelAndEveryList)
{
    // Four items are the three of the first list plus the one of the second. The match stops at
    // "reminderAuth=", leaving its value open.
    EXPECT_TRUE(lines(QStringLiteral("tasks: "))
                    .value(0)
                    .startsWith(QStringLiteral("tasks: connection=connected lists=2 items=4 reminderAuth=")));
    EXPECT_EQ(lines(QStringLiteral("taskFlash: ")), QStringList{QStringLiteral("taskFlash: -")});
    EXPECT_EQ(lines(QStringLiteral("taskList: ")),
              (QStringList{QStringLiteral("taskList: マイタスク｜id=l1｜reminders=false｜見積書を送る（09/30（水））、"
                                          "請求書の確認、スライドの差し替え（09/29（火） 15:00）"),
                           QStringLiteral("taskList: 北村商事｜id=l2｜reminders=false｜報告書を提出")}));
}

TEST_F(TaskSceneTest, StepsRunInOrderOnTheNamedTasks)
{
    TaskScene::run(*m_model, QStringLiteral("complete:t1+t2, nope:t1, due:t9=2026-10-01, undo"));
    // Steps may finish after run() has returned, so wait for the flash of the last one. Its
    // arrival shows that the two steps in between didn't stop the scene.
    ASSERT_TRUE(waitUntil([&] { return flash().startsWith(QStringLiteral("取り消しました")); }, 3000))
        << flash().toStdString();
    EXPECT_EQ(flash(), QStringLiteral("取り消しました（見積書を送る を未完了に）"));

    TaskScene::run(*m_model, QStringLiteral("due:t3=2026-10-02"));
    ASSERT_TRUE(waitUntil([&] { return flash().startsWith(QStringLiteral("期限")); }, 3000));
    EXPECT_EQ(flash(), QStringLiteral("期限を10/02（金）にしました: スライドの差し替え"));

    TaskScene::run(*m_model, QStringLiteral("add:l2=牛乳"));
    // An added task is announced by the task model's own flash, not the AppModel's, so the wait
    // and the dump line look there.
    ASSERT_TRUE(waitUntil([&] { return m_tasks->flash().has_value(); }, 3000));
    EXPECT_EQ(lines(QStringLiteral("taskFlash: ")),
              QStringList{QStringLiteral("taskFlash: 「北村商事」に追加しました: 牛乳")});
}

} // namespace
