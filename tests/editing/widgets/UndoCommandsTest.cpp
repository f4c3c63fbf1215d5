/*
 * Checks what the undo command reaches: the typing of the focused text field first, then the
 * model's history, and neither once another window is active. One model, one recorded creation and
 * one window serve the whole test, so each step starts from the stacks the step before left.
 */
#include "editing/widgets/UndoCommands.h"

#include "events/DemoSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(UndoCommands, ATextFieldUndoesItsTypingBeforeTheHistory)
{
    QTemporaryDir dir;
    JsonPrefsStore prefs{QString()};
    auto demo = std::make_shared<DemoSource>();
    AppModel model(
        demo,
        dir.filePath(QStringLiteral("calendar-sets.json")),
        [] { return DemoSource::now(); },
        false,
        true,
        &prefs);
    model.start(false);
    const Instant start = DemoSource::now();
    const QString id =
        demo->create(EventDraft(QStringLiteral("打ち合わせ"), start, start.addSecs(3600), false, QStringLiteral("c1")));
    // The entry holds the id of the event just created, so undoing it must remove that event from
    // the store and redoing must bring it back.
    model.pushUndo(RemoveAgain{{AddedEvent{id}}});

    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("x"), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(button);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("abc"));
    UndoCommands::undoSmart(model, &window);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(model.undoStack().size(), 1) << "the history waits while the field has typing to undo";

    // A button has no typing to undo, so the same command now goes to the history.
    button->setFocus();
    UndoCommands::undoSmart(model, &window);
    EXPECT_TRUE(model.undoStack().isEmpty());
    EXPECT_FALSE(demo->event(id));
    UndoCommands::redoSmart(model, &window);
    EXPECT_TRUE(model.redoStack().isEmpty());
    EXPECT_TRUE(demo->event(id));

    // With another window in front, the calendar's history is out of reach.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    UndoCommands::undoSmart(model, &window);
    // The one entry is the creation that the redo above put back.
    EXPECT_EQ(model.undoStack().size(), 1);
}
