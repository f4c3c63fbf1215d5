/*
 * Drives the quick input widgets with real key events over a started model and the demo tasks.
 * Typed text goes from a field into the model, which passes it on to the other field and to the
 * status strip; Return turns it into an event or a task, and the outcome comes back as the model's
 * flash. Task replies arrive through the event loop, so a test calls settle() to let an add
 * finish, or leaves it out to act while the add is still running. The last two tests need no model
 * and check single widgets.
 */
#include "../../model/appmodel/ModelFixture.h"

#include "core/TextScale.h"
#include "input/widgets/FlashLine.h"
#include "input/widgets/InputStatusLine.h"
#include "input/widgets/PreviewLine.h"
#include "input/widgets/QuickInputField.h"
#include "tasks/DemoTasks.h"
#include "tasks/TasksModel.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

void settle()
{
    // One pass is not enough when handling an event queues another. The number of rounds is fixed,
    // so this does not wait for timers that run longer.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

/// The demo tasks, counting the tasks sent to be added.
class CountingTasks : public DemoTasks {
public:
    void insert(const QString& title,
                const std::optional<QString>& notes,
                std::optional<Instant> due,
                bool dueHasTime,
                const QString& listID,
                TaskReply<TaskItem> reply) override
    {
        // Counted before the call is passed on, so an add that later fails is counted as well.
        ++inserts;
        DemoTasks::insert(title, notes, due, dueHasTime, listID, std::move(reply));
    }
    int inserts = 0;
};

/// A main and a mini field over one started model, with the demo tasks as the task model.
class Field : public ModelFixture {
protected:
    void SetUp() override
    {
        model = startedModel();
        model->setTaskWriter(tasks);
        // The lists have to be loaded before front() is called on them below, hence the refresh
        // and the settle().
        tasks->refresh();
        settle();
        // Keeps the default calendar and makes the first list the default for tasks, which the
        // status line test expects to see as the target.
        model->setGlobalDefaults(model->settings().defaultCalendar, tasks->lists().front().title);
        window.resize(800, 100);
        main =
            new QuickInputField(*model, tasks.get(), QuickInputField::kToolbarWidth, QStringLiteral("main"), &window);
        mini = new QuickInputField(*model, tasks.get(), QuickInputField::kMiniWidth, QStringLiteral("mini"), &window);
        // The main field is 30 high, so 40 down the two do not overlap.
        mini->move(0, 40);
        // The calendar window has keys of the same names (Return opens the selected event); the field's win.
        auto* windowKeys = new QAction(&window);
        windowKeys->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Escape)});
        // A window shortcut would fire before the field sees the key unless the field claims it.
        // Any test that presses Return or Escape therefore fails here if the field stops doing so.
        QObject::connect(windowKeys, &QAction::triggered, [] { ADD_FAILURE() << "the window took the field's key"; });
        window.addAction(windowKeys);
        window.show();
        window.activateWindow();
        // A widget has the focus only while its window is active, and many checks below ask for
        // hasFocus().
        QApplication::setActiveWindow(&window);
    }
    void TearDown() override { model->setTaskWriter({}); }
    QString line() const { return model->flash() ? model->flash()->text : QString(); }
    void type(const QString& text)
    {
        main->edit()->setFocus();
        typeInto(main->edit(), text);
    }
    /// Typed as one key press carrying the text, as an input method delivers it.
    static void typeInto(QWidget* edit, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &press);
    }

    // Members are destroyed in reverse order, so the window and its child fields go before the
    // model and the tasks they work on. Keep the window below both.
    std::shared_ptr<CountingTasks> backend = std::make_shared<CountingTasks>();
    std::shared_ptr<TasksModel> tasks = std::make_shared<TasksModel>(backend);
    std::unique_ptr<AppModel> model;
    QWidget window;
    QuickInputField* main = nullptr;
    QuickInputField* mini = nullptr;
};

TEST_F(Field, TypingReachesTheModelAndTheModelReachesTheField)
{
    EXPECT_EQ(main->size(), QSize(320, 30));
    type(QStringLiteral("明日 会議"));
    EXPECT_EQ(model->input(), QStringLiteral("明日 会議"));
    EXPECT_EQ(mini->edit()->text(), QStringLiteral("明日 会議")) << "both fields show the one input";
    // The other direction: a change made in the model replaces what was typed.
    model->setInput(QStringLiteral("x"));
    EXPECT_EQ(main->edit()->text(), QStringLiteral("x"));
}

TEST_F(Field, ReturnAddsTheEventAndDropsTheFocus)
{
    // The undo stack is compared with its size before, so the test does not depend on what the
    // started model already holds.
    const int before = int(model->undoStack().size());
    type(QStringLiteral("明日15時 打ち合わせ"));
    QTest::keyClick(main->edit(), Qt::Key_Return);
    EXPECT_TRUE(model->input().isEmpty());
    EXPECT_FALSE(main->edit()->hasFocus());
    EXPECT_EQ(int(model->undoStack().size()), before + 1);
    ASSERT_TRUE(model->flash());
    EXPECT_TRUE(model->flash()->undoEventID);

    // An empty line adds nothing, says nothing and lets go of the focus.
    model->setFlash(std::nullopt);
    // The first Return dropped the focus and left a flash, so both are reset before the empty line
    // is tried.
    main->edit()->setFocus();
    QTest::keyClick(main->edit(), Qt::Key_Return);
    EXPECT_FALSE(model->flash());
    EXPECT_FALSE(main->edit()->hasFocus());
}

TEST_F(Field, EscapeEmptiesAndDropsTheFocus)
{
    type(QStringLiteral("明日 会議"));
    ASSERT_TRUE(main->edit()->hasFocus());
    QTest::keyClick(main->edit(), Qt::Key_Escape);
    EXPECT_TRUE(model->input().isEmpty());
    EXPECT_FALSE(main->edit()->hasFocus());
}

TEST_F(Field, AFocusRequestFocusesExactlyOneField)
{
    // An empty name stands for no particular field, and the main one takes the focus.
    QuickInputField::focusInput(QString());
    EXPECT_TRUE(main->edit()->hasFocus());
    QuickInputField::focusInput(QStringLiteral("mini"));
    EXPECT_TRUE(mini->edit()->hasFocus());
    EXPECT_FALSE(main->edit()->hasFocus());
}

TEST_F(Field, ASecondReturnOnATaskLineAddsNothingAndNewTypingSurvives)
{
    type(QStringLiteral("task 牛乳を買う"));
    QTest::keyClick(main->edit(), Qt::Key_Return);
    // No settle() comes between the two presses, so the second one meets an add that is still
    // running and must not start another.
    QTest::keyClick(main->edit(), Qt::Key_Return);
    EXPECT_TRUE(main->edit()->hasFocus()) << "a task line keeps the focus while it is added";
    settle();
    EXPECT_EQ(backend->inserts, 1);
    EXPECT_TRUE(model->input().isEmpty());
    EXPECT_TRUE(line().startsWith(QStringLiteral("タスクを「"))) << line().toStdString();

    // Text typed while the add runs is the user's next line: it stays.
    type(QStringLiteral("task パンを買う"));
    QTest::keyClick(main->edit(), Qt::Key_Return);
    // Arrives after Return but before the reply. The reply may clear the input only if it still
    // holds the line that was sent, so the longer text stays.
    typeInto(main->edit(), QStringLiteral("と卵"));
    settle();
    EXPECT_EQ(model->input(), QStringLiteral("task パンを買うと卵"));
}

TEST_F(Field, TheStatusLineShowsPreviewsAndTheResultLine)
{
    InputStatusLine status(*model, tasks.get());
    status.resize(900, InputStatusLine::height());
    EXPECT_EQ(status.showing(), QString());

    model->setInput(QStringLiteral("task 牛乳を買う"));
    EXPECT_EQ(status.showing(), QStringLiteral("task"));
    EXPECT_EQ(status.content()->findChild<QLabel*>(QStringLiteral("taskTarget"))->text(), tasks->lists().front().title);

    model->setInput(QStringLiteral("15時 会議"));
    // Stops the test here if another content is shown, because the cast below would then give
    // null.
    ASSERT_EQ(status.showing(), QStringLiteral("preview"));
    auto* preview = qobject_cast<PreviewLine*>(status.content());
    EXPECT_TRUE(preview->when().contains(QStringLiteral("（今日） 15:00")));

    model->setInput(QString());
    // The key in the third argument is what brings the undo button; the error further down has
    // none and shows no button.
    model->setFlash(Flash(Flash::Kind::Done, QStringLiteral("済"), QStringLiteral("key")));
    ASSERT_EQ(status.showing(), QStringLiteral("flash"));
    EXPECT_TRUE(status.content()->findChild<QPushButton*>(QStringLiteral("undoButton")));
    model->setFlash(Flash(Flash::Kind::Error, QStringLiteral("だめ")));
    EXPECT_FALSE(status.content()->findChild<QPushButton*>(QStringLiteral("undoButton")));
}

TEST_F(Field, TheUndoButtonUndoesTheAddedEvent)
{
    InputStatusLine status(*model, tasks.get());
    type(QStringLiteral("明日15時 打ち合わせ"));
    QTest::keyClick(main->edit(), Qt::Key_Return);
    ASSERT_EQ(status.showing(), QStringLiteral("flash"));
    // Taken after the add, so the undo has to leave exactly one entry less.
    const int before = int(model->undoStack().size());
    QTest::mouseClick(status.content()->findChild<QPushButton*>(QStringLiteral("undoButton")), Qt::LeftButton);
    settle();
    EXPECT_EQ(int(model->undoStack().size()), before - 1);
}

TEST_F(Field, ALongResultLineShowsWholeLinesEndingInAnEllipsis)
{
    const QString longText = QStringLiteral("追加できませんでした: デフォルトのカレンダーが決まっていません"
                                            "（左下の「設定」から選択してください）もう一度お試しください");
    QWidget host;
    // Owned by the host, which is shown so that the layout gives the label its real size.
    auto* status = new InputStatusLine(*model, tasks.get(), &host);
    status->resize(300, InputStatusLine::height());
    host.resize(300, InputStatusLine::height());
    host.show();
    // Both kinds carry a key and a text far too long for 300 pixels, so each must be shortened.
    for (const Flash::Kind kind : {Flash::Kind::Error, Flash::Kind::Done}) {
        model->setFlash(Flash(kind, longText, QStringLiteral("key")));
        settle();
        ASSERT_EQ(status->showing(), QStringLiteral("flash"));
        auto* text = status->content()->findChild<QLabel*>(QStringLiteral("flashText"));
        // Mapped into the strip's own coordinates, as the label may sit inside nested widgets.
        const QRect shown(text->mapTo(status, QPoint(0, 0)), text->size());
        EXPECT_TRUE(status->rect().contains(shown)) << "the text stays inside the strip";
        const QStringList lines = text->text().split(QLatin1Char('\n'));
        // The shortened text holds its own line breaks, so lines times line spacing is the height
        // it needs.
        EXPECT_LE(lines.size() * text->fontMetrics().lineSpacing(), text->height()) << "no line is cut through";
        EXPECT_TRUE(longText.startsWith(lines.front().left(4))) << "the start of the line shows";
        EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << "what is left out is marked";
        EXPECT_LE(text->fontMetrics().horizontalAdvance(lines.back()), text->width());
        // The full text stays within reach as the tip.
        EXPECT_EQ(text->toolTip(), longText);
    }

    // Given the room (the mini window's status lies over the rows below), an error takes up to four lines.
    FlashLine error(Flash(Flash::Kind::Error, longText + longText + longText), {});
    const int lineSpacing = error.text()->fontMetrics().lineSpacing();
    // Three copies of the text at a width of 200 would need more than four lines, so this checks
    // the upper limit.
    EXPECT_EQ(error.heightForWidth(200), 4 * lineSpacing);
    // A text that fits comes back as one line with no ellipsis.
    EXPECT_EQ(FlashLine::fitted(QStringLiteral("短い"), error.text()->font(), 200, 4),
              QStringList{QStringLiteral("短い")});
}

TEST(PreviewLineTest, WithoutATargetSaysSoAndKeepsTheReasonForTheTip)
{
    // Without a start there is no day to show, which is why when() gives a dash below.
    ParsedEvent p;
    p.title = QString();
    p.location = QStringLiteral("仙台");
    PreviewLine line(p, std::nullopt, QStringLiteral("「仕事」という書き込めるカレンダーがありません"), AppCalendar());
    auto* text = line.findChild<QLabel*>(QStringLiteral("noTarget"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("追加先が決まっていません"));
    EXPECT_EQ(text->toolTip(), QStringLiteral("「仕事」という書き込めるカレンダーがありません"));
    EXPECT_EQ(line.when(), QStringLiteral("—"));
    // The placeholder is looked for by its text among all labels, wherever the row puts it.
    bool untitled = false;
    for (QLabel* l : line.findChildren<QLabel*>())
        untitled |= l->text() == QStringLiteral("（名称未設定）");
    EXPECT_TRUE(untitled);

    // Narrow: the whole row switches to the variant without the place.
    line.show();
    // The line is already shown, so each resize reaches it at once and the variant can be checked
    // right after.
    line.resize(2000, 30);
    EXPECT_TRUE(line.showsLocation());
    line.resize(300, 30);
    EXPECT_FALSE(line.showsLocation());
}

TEST(InputStatusLineTest, HeightFollowsTheTextSize)
{
    // The height grows more slowly than the text: 1.2 times 30 would be 36, but 33 is expected.
    for (const auto& [factor, height] : {std::pair{1.0, 30}, {1.1, 32}, {1.2, 33}}) {
        TextScale::setFactor(factor);
        EXPECT_EQ(InputStatusLine::height(), height) << factor;
    }
    // The factor is shared by the whole program, so it is set back for the tests that follow. A
    // failed EXPECT does not end the test, so this line is still reached.
    TextScale::setFactor(1.0);
}

} // namespace
