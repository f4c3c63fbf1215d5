// The new-task sheet: what it hands the task model, and a refused add that keeps what was typed.
#include "../../model/appmodel/ModelFixture.h"
#include "../ScriptedBackend.h"

#include "tasks/TasksModel.h"
#include "tasks/widgets/TaskEditorSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Fixture for the sheet tests: an app model whose task writer is a TasksModel on a scripted
// backend, with one list already loaded and set as the default. Backend calls wait until a test
// answers them, so the state between a click and its answer can be checked.
class Sheet : public ModelFixture {
protected:
    void SetUp() override
    {
        model = startedModel();
        model->setTaskWriter(tasks);
        tasks->refresh();
        // refresh() has to come first, so that a call is waiting to be answered with list "l1".
        backend->answerAll({{QStringLiteral("l1"), QStringLiteral("マイタスク"), {}}});
        settle();
        // The default is given by the list's title, while the draft later reports its id "l1". The
        // calendar default is passed back unchanged.
        model->setGlobalDefaults(model->settings().defaultCalendar, QStringLiteral("マイタスク"));
        window.show();
    }
    void TearDown() override { model->setTaskWriter({}); }

    std::shared_ptr<ScriptedBackend> backend = std::make_shared<ScriptedBackend>();
    std::shared_ptr<TasksModel> tasks = std::make_shared<TasksModel>(backend);
    std::unique_ptr<AppModel> model;
    // Declared last and so destroyed first: sheets that are its children go while the models they
    // were given still exist.
    QWidget window;
};

TEST_F(Sheet, AddsWhatWasEnteredAndClosesOnlyWhenAdded)
{
    TaskEditorSheet::presentOn(window, *model, *tasks);
    tasks->setAddingTask(true);
    auto* sheet = window.findChild<TaskEditorSheet*>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->draft().listID, QStringLiteral("l1")) << "the default task list";
    auto* title = sheet->findChild<QLineEdit*>();
    auto* add = sheet->findChild<QPushButton*>(QStringLiteral("add"));
    // U+3000 counts as white space, so this title is empty once trimmed.
    title->setText(QStringLiteral("\u3000\u3000"));
    EXPECT_FALSE(add->isEnabled()) << "a title of ideographic spaces";
    title->setText(QStringLiteral(" 見積書を送る "));
    ASSERT_TRUE(add->isEnabled());

    // The store refuses: the sheet stays open with the task model's text and the title as typed.
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_TRUE(sheet->isSaving());
    EXPECT_FALSE(add->isEnabled()) << "no second save while one runs";
    // The refresh made in SetUp is not counted here; the add is the one call expected.
    ASSERT_EQ(backend->calls.size(), 1);
    EXPECT_EQ(backend->calls[0].task.title, QStringLiteral("見積書を送る"));
    backend->answer<TaskItem>(0, TaskError::store(QStringLiteral("ディスクがいっぱいです")));
    settle();
    ASSERT_TRUE(tasks->flash());
    QLabel* error = nullptr;
    // The refusal must be shown in the sheet itself, so its labels are searched for the flash
    // text.
    for (QLabel* l : sheet->findChildren<QLabel*>())
        if (l->text() == tasks->flash()->text)
            error = l;
    ASSERT_TRUE(error) << tasks->flash()->text.toStdString();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(title->text(), QStringLiteral(" 見積書を送る "));
    EXPECT_TRUE(tasks->addingTask());

    // Nothing is retyped before the second click, so the refused add must have enabled the button
    // again.
    QTest::mouseClick(add, Qt::LeftButton);
    backend->answerAll();
    settle();
    EXPECT_FALSE(tasks->addingTask()) << "closed once added";
    // Either outcome passes: the sheet is already deleted, or it is still a child but hidden.
    EXPECT_FALSE(window.findChild<TaskEditorSheet*>() && window.findChild<TaskEditorSheet*>()->isVisible());
}

} // namespace

TEST_F(Sheet, ListsArrivingWhileOpenAreOfferedAndTheDefaultTaken)
{
    // A second model with nothing loaded, because the fixture's own already has its list.
    auto lateBackend = std::make_shared<ScriptedBackend>();
    auto late = std::make_shared<TasksModel>(lateBackend);
    model->setTaskWriter(late);
    TaskEditorSheet sheet(*model, *late, &window);
    EXPECT_TRUE(sheet.draft().listID.isEmpty());
    late->refresh();
    lateBackend->answerAll({{QStringLiteral("l1"), QStringLiteral("マイタスク"), {}}});
    settle();
    // The sheet was built with no list to choose, so the id can only come from the refresh that
    // was answered while it was open.
    EXPECT_EQ(sheet.draft().listID, QStringLiteral("l1"));
    model->setTaskWriter(tasks);
}
