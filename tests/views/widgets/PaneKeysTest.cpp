/*
 * Looks up key combinations in the pane's binding table and runs the bound action straight on the
 * model, so most tests need neither a window nor focus. The last test takes the real route
 * instead: it installs the bindings on a shown widget and sends key events, to show that a focused
 * text field keeps its keys.
 */
#include "GridFixture.h"

#include "views/widgets/PaneKeys.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

class Keys : public GridFixture {
protected:
    /// Runs what the key is bound to; fails when nothing or more than one binding has it.
    void press(QKeyCombination combination)
    {
        int found = 0;
        for (const PaneKeys::Binding& b : PaneKeys::bindings()) {
            // Every match runs, not just the first, so a doubly bound key changes the model twice
            // as well as failing the count.
            if (b.keys.contains(QKeySequence(combination))) {
                ++found;
                b.run(model());
            }
        }
        EXPECT_EQ(found, 1) << QKeySequence(combination).toString().toStdString();
    }
};

TEST_F(Keys, EveryKeyIsBoundOnce)
{
    // One set spans all bindings, so a key repeated inside a single binding's list fails too.
    QSet<QKeySequence> seen;
    for (const PaneKeys::Binding& b : PaneKeys::bindings()) {
        for (const QKeySequence& k : b.keys) {
            EXPECT_FALSE(seen.contains(k)) << k.toString().toStdString();
            seen.insert(k);
        }
    }
}

TEST_F(Keys, TheSelectionMovesAndChangesByKey)
{
    const EventInfo e = event(QStringLiteral("打ち合わせ")); // Monday 9:00–10:00
    model().selectOnly(e);
    press(Qt::MetaModifier | Qt::ControlModifier | Qt::Key_Down);
    EXPECT_EQ(event(QStringLiteral("打ち合わせ")).start, at(28, 9, 15));
    // Fetched afresh before each key, because `e` still holds the times from before the move.
    model().selectOnly(event(QStringLiteral("打ち合わせ")));
    press(Qt::AltModifier | Qt::ControlModifier | Qt::Key_Down);
    // The move took the event to 9:15–10:15; the resize adds a quarter hour to the end alone.
    EXPECT_EQ(event(QStringLiteral("打ち合わせ")).end, at(28, 10, 30));
    model().selectOnly(event(QStringLiteral("打ち合わせ")));
    press(Qt::MetaModifier | Qt::ControlModifier | Qt::Key_Right);
    EXPECT_EQ(event(QStringLiteral("打ち合わせ")).start, at(29, 9, 15));

    model().selectOnly(event(QStringLiteral("打ち合わせ")));
    press(Qt::Key_Escape);
    EXPECT_FALSE(model().selectedEvent());

    model().setSelectedDay(at(30, 0));
    press(Qt::ShiftModifier | Qt::Key_Right);
    // The day counts from 1 September, so 31 stands for 1 October, and a week back from there is
    // the 24th.
    EXPECT_EQ(model().selectedDay(), at(1 + 30, 0));
    press(Qt::ShiftModifier | Qt::Key_Up);
    EXPECT_EQ(model().selectedDay(), at(24, 0));
}

TEST_F(Keys, PeriodAndTodayKeysNavigate)
{
    const QList<Instant> week = model().days();
    press(Qt::ControlModifier | Qt::Key_Right);
    EXPECT_EQ(model().days().first(), model().calendar().add(CalUnit::Day, 7, week.first()));
    press(Qt::ControlModifier | Qt::Key_Left);
    // The first press returns to the starting week, the second reaches the week before it.
    press(Qt::ControlModifier | Qt::Key_Left);
    EXPECT_EQ(model().days().first(), model().calendar().add(CalUnit::Day, -7, week.first()));
    press(Qt::ControlModifier | Qt::Key_T);
    EXPECT_EQ(model().days(), week);
    press(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_T);
    EXPECT_TRUE(model().askingDate());
}

// The keys reach the pane through the window's shortcuts, and not while text is typed.
TEST_F(Keys, TypingKeepsThePlainKeys)
{
    QWidget pane;
    auto* field = new QLineEdit(&pane);
    auto* layout = new QVBoxLayout(&pane);
    layout->addWidget(field);
    PaneKeys::install(model(), &pane);
    pane.show();
    QApplication::setActiveWindow(&pane);
    // Window shortcuts fire only in an active window, so no key is sent before that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pane));
    pane.setFocus();
    QTest::keyClick(&pane, Qt::Key_Down);
    ASSERT_TRUE(model().selectedEvent()) << "Down selects the next event";
    // Cleared so that a selection found after the second Down could only come from that key.
    model().clearEventSelection();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_FALSE(model().selectedEvent()) << "the field keeps its keys";
}

} // namespace
