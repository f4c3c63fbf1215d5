// The task editor popover: saving what was edited, and a refused save that comes back with what was typed.
#include "../../model/appmodel/ModelFixture.h"
#include "../ScriptedBackend.h"

#include "tasks/TasksModel.h"
#include "tasks/widgets/TaskEditorForm.h"
#include "tasks/widgets/TaskEditorPopover.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Opens the editor on one task, t1, served by a scripted backend. The test decides when and how
// each request is answered, so it can look at the popover between a save and its reply.
class Editor : public ModelFixture {
protected:
    void SetUp() override
    {
        model = startedModel();
        model->setTaskWriter(tasks);
        tasks->refresh();
        TaskItem t{.id = QStringLiteral("t1"), .listID = QStringLiteral("l1"), .title = QStringLiteral("報告書")};
        // The refresh above stays open until it is answered here, and this answer is where the
        // model gets its only list.
        backend->answerAll({{QStringLiteral("l1"), QStringLiteral("マイタスク"), {t}}});
        settle();
        ASSERT_FALSE(tasks->lists().isEmpty());
        // Taken from the model rather than from t, so the editor starts from the task as it was
        // loaded.
        task = tasks->lists().front().tasks.front();
        window.resize(400, 300);
        anchor->setObjectName(QStringLiteral("taskRow-t1"));
        anchor->setGeometry(10, 10, 200, 20);
        window.show();
    }
    void TearDown() override
    {
        // Popovers are windows of their own, so closing the test's window would not reach them,
        // and one left open would be found by shown() in the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TaskEditorPopover*>(w))
                w->close();
        model->setTaskWriter({});
    }
    TaskEditorPopover* shown() const
    {
        // Visibility is checked because a closed popover can still be among the top-level widgets
        // for a while.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TaskEditorPopover*>(w); p && p->isVisible())
                return p;
        return nullptr;
    }

    std::shared_ptr<ScriptedBackend> backend = std::make_shared<ScriptedBackend>();
    std::shared_ptr<TasksModel> tasks = std::make_shared<TasksModel>(backend);
    std::unique_ptr<AppModel> model;
    QWidget window;
    // Owned by window, which has to be declared first because it is the parent given here.
    QWidget* anchor = new QWidget(&window);
    TaskItem task;
};

TEST_F(Editor, ARefusedSaveComesBackWithWhatWasTyped)
{
    TaskEditorPopover* popover = TaskEditorPopover::open(*model, task, anchor);
    ASSERT_TRUE(popover && popover->isVisible());
    auto* title = popover->findChild<QLineEdit*>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("報告書"));
    EXPECT_EQ(popover->focusWidget(), title) << "the title takes the focus";
    // The spaces around the text matter: the save sends it trimmed, while the reopened editor must
    // show it exactly as typed.
    title->setText(QStringLiteral(" 報告書を出す "));
    QTest::mouseClick(popover->findChild<QPushButton*>(QStringLiteral("save")), Qt::LeftButton);
    settle();
    // The backend has not answered yet, so the popover closes on the click and not on the result.
    EXPECT_FALSE(shown()) << "closed at once";
    ASSERT_EQ(backend->calls.size(), 1);
    EXPECT_EQ(backend->calls[0].op, QStringLiteral("update"));
    EXPECT_EQ(backend->calls[0].task.title, QStringLiteral("報告書を出す"));

    // Answers the update, call 0, with an error; the type named here is the one an update replies
    // with.
    backend->answer<TaskItem>(0, TaskError::store(QStringLiteral("保存できません")));
    settle();
    ASSERT_TRUE(shown()) << "the editor comes back";
    // Asked through shown() and not the old pointer, since the editor that comes back may be a new
    // object.
    EXPECT_EQ(shown()->findChild<QLineEdit*>()->text(), QStringLiteral(" 報告書を出す "));
    // The kept text is handed over once, so opening the task later does not bring back an old
    // attempt.
    EXPECT_FALSE(TaskEditorPopover::keptFor(QStringLiteral("t1"))) << "taken by the reopened editor";
}

TEST_F(Editor, SavingWithoutChangesOnlyCloses)
{
    TaskEditorPopover* popover = TaskEditorPopover::open(*model, task, anchor);
    QTest::mouseClick(popover->findChild<QPushButton*>(QStringLiteral("save")), Qt::LeftButton);
    settle();
    EXPECT_FALSE(shown());
    // An unchanged task must not reach the backend at all, not even as an update with the same
    // values.
    EXPECT_TRUE(backend->calls.isEmpty());
}

} // namespace
