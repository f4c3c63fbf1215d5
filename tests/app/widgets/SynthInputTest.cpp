// The scene's synthetic keys, hover and drag: what a script's values schedule, in which order, and that the
// events reach the widgets the way a person's input would.
#include "app/SynthInput.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Plan = QList<std::pair<double, QString>>;

// A widget that records the mouse events it gets, in its own coordinates.
class Pad : public QWidget {
public:
    // Entries in order of arrival, such as "down 10,10"; an enter is noted without a position.
    QStringList seen;

protected:
    void enterEvent(QEnterEvent*) override { seen << QStringLiteral("enter"); }
    void mousePressEvent(QMouseEvent* e) override { record(QStringLiteral("down"), e); }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // A move event reports no button of its own, so the held buttons decide: with the left one
        // down the move is noted as a drag.
        record(e->buttons() & Qt::LeftButton ? QStringLiteral("drag") : QStringLiteral("move"), e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override { record(QStringLiteral("up"), e); }

private:
    void record(const QString& what, QMouseEvent* e)
    {
        // position() is relative to this widget, and whole values print without decimals, so the
        // tests can compare plain text such as "drag 300,260".
        seen << QStringLiteral("%1 %2,%3").arg(what).arg(e->position().x()).arg(e->position().y());
    }
};

// A calendar window stand-in: a field on top, a pad below it, a Ctrl+N menu key.
struct Window {
    // Owns everything below it: field and pad become children of the central widget through its
    // layout and are deleted with this window, so the raw pointers must not be deleted by hand or
    // used after it.
    QMainWindow main;
    QLineEdit* field = new QLineEdit;
    Pad* pad = new Pad;
    int newCount = 0;

    Window()
    {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        // With no margins, no spacing and a field fixed at 30 high, the pad begins at (0, 30) of
        // the content. The mouse tests count on it: scene point (10, 40) is (10, 10) in the pad.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        field->setFixedHeight(30);
        layout->addWidget(field);
        layout->addWidget(pad, 1);
        // Without tracking, Qt delivers moves only while a button is held, and the hover test
        // would see no "move".
        pad->setMouseTracking(true);
        main.setCentralWidget(content);
        auto* action = new QAction(&main);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        main.addAction(action);
        QObject::connect(action, &QAction::triggered, &main, [this] { ++newCount; });
        main.resize(400, 300);
        // Asks Qt not to activate the window on showing, so the key tests can't count on it being
        // the active window.
        main.setAttribute(Qt::WA_ShowWithoutActivating);
        main.show();
    }
};

TEST(SynthInput, KeyListsParseAsScriptsWriteThem)
{
    using Entry = SynthInput::KeyEntry;
    // Entries are code, modifiers and text, parted by colons. The eight pieces here give seven
    // slots: the empty one vanishes, while "x1" and "65536" keep theirs without a key. Later keys
    // therefore hold their place in time when one before them is bad.
    const auto keys = SynthInput::parseKeys(QStringLiteral("36;;53;x1;8:cmd+shift+Opt;0::あ;36::;65536"));
    ASSERT_EQ(keys.size(), 7) << "the empty entry takes no slot";
    EXPECT_EQ(keys[0], (Entry{36, Qt::Key_Return, {}, QStringLiteral("\r"), QStringLiteral("36")}));
    EXPECT_EQ(keys[1], (Entry{53, Qt::Key_Escape, {}, QString(), QStringLiteral("53")}));
    EXPECT_FALSE(keys[2]) << "a code that is no number keeps its slot empty";
    EXPECT_EQ(keys[3]->modifiers, Qt::ControlModifier | Qt::ShiftModifier) << "a capitalised name is ignored";
    EXPECT_EQ(keys[3]->text, QString()) << "two pieces: the code's own characters";
    EXPECT_EQ(keys[4]->modifiers, Qt::KeyboardModifiers());
    EXPECT_EQ(keys[4]->text, QStringLiteral("あ"));
    EXPECT_EQ(keys[5]->text, QString()) << "an empty third piece types nothing, even for Return";
    EXPECT_FALSE(keys[6]) << "beyond 16 bits";
    // Here ctrl becomes the Meta modifier, whereas cmd above became Control. This is the naming Qt
    // uses on macOS, and it lets a scripted cmd reach shortcuts declared with Qt::CTRL.
    EXPECT_EQ(SynthInput::parseKeys(QStringLiteral("0:ctrl+opt"))[0]->modifiers, Qt::MetaModifier | Qt::AltModifier);

    // Pieces that are no number are dropped without leaving a gap: the "x" and the empty end
    // vanish and 10 and 20 move together.
    EXPECT_EQ(SynthInput::numbers(QStringLiteral("10, x,20,")), (QList<double>{10, 20}));
    EXPECT_EQ(SynthInput::keysStart({{QStringLiteral("PLENNA_KEYS_AT"), QStringLiteral("soon")}}), 0.8);
    EXPECT_EQ(SynthInput::keysStart({{QStringLiteral("PLENNA_KEYS_AT"), QStringLiteral("1.5")}}), 1.5);
}

TEST(SynthInput, SchedulesInStepOrderWithEqualTimesKeptInOrder)
{
    QMainWindow window;
    SynthInput input(window,
                     {{QStringLiteral("PLENNA_KEYS"), QStringLiteral("x;36;;53")},
                      {QStringLiteral("PLENNA_KEYS_AT"), QStringLiteral("0.2")},
                      {QStringLiteral("PLENNA_HOVER"), QStringLiteral("100,a,50")},
                      {QStringLiteral("PLENNA_SYNTH_DRAG"), QStringLiteral("10,10,110,60")}});
    input.scheduleInput();
    input.at(0.8, QStringLiteral("capture"), [] {});
    const Plan plan = input.plan();
    // Fifteen steps: two keys, the hover, the capture, the press and ten drag moves. No release is
    // planned, as PLENNA_SYNTH_UP is not set.
    ASSERT_EQ(plan.size(), 15);
    // Keys are 0.4 seconds apart from 0.2 on, so slot one is due at 0.6 and slot two at 1.0. The
    // pairs compare their doubles exactly, and a bare 0.2 + 0.4 comes out slightly above 0.6, so
    // the planned times must match the literals to the last bit.
    EXPECT_EQ(plan[0], (std::pair(0.6, QStringLiteral("key 36")))) << "the bad first key left its slot empty";
    EXPECT_EQ(plan[1], (std::pair(0.8, QStringLiteral("hover"))));
    EXPECT_EQ(plan[2], (std::pair(0.8, QStringLiteral("capture")))) << "after the hover due at the same time";
    EXPECT_EQ(plan[3], (std::pair(1.0, QStringLiteral("key 53"))));
    EXPECT_EQ(plan[4], (std::pair(1.0, QStringLiteral("down")))) << "keys before the drag at the same time";
    EXPECT_EQ(plan[5], (std::pair(1.08, QStringLiteral("drag"))));
    // Drag moves follow the press at 1.0 every 0.08 seconds, and ten of them end at 1.8.
    EXPECT_EQ(plan[14], (std::pair(1.8, QStringLiteral("drag")))) << "the tenth step ends the drag";

    // Three numbers are too few for a drag and one is too few for a hover. The release asked for
    // is not planned on its own either.
    SynthInput withUp(window,
                      {{QStringLiteral("PLENNA_SYNTH_DRAG"), QStringLiteral("1,2,3")},
                       {QStringLiteral("PLENNA_HOVER"), QStringLiteral("1")},
                       {QStringLiteral("PLENNA_SYNTH_UP"), QStringLiteral("1")}});
    withUp.scheduleInput();
    EXPECT_TRUE(withUp.plan().isEmpty()) << "the wrong count of numbers schedules nothing";
}

TEST(SynthInput, BadValuesAreReportedAndBounded)
{
    QMainWindow window;
    // Accepts a problem line only if it starts with "scene: ", contains the words and stays under
    // 200 characters, so a report that repeats a huge value in full fails as well.
    const auto said = [](const SynthInput& input, const QString& words) {
        return std::any_of(input.problems().begin(), input.problems().end(), [&](const QString& line) {
            return line.startsWith(QStringLiteral("scene: ")) && line.contains(words) && line.size() < 200;
        });
    };
    QString huge;
    // Makes 15000 characters. The final semicolon leaves an empty entry, which takes no slot, so
    // the count reported is 5000 and not 5001.
    for (int i = 0; i < 5000; ++i)
        huge += QStringLiteral("36;");
    struct Case {
        SynthInput::Env env;
        QList<double> times;
        QString words;
    };
    // A bad value is reported, and what can still run is planned. A start of -5 is raised to 0, so
    // the second key comes at 0.4. Five bad entries before 53 put it in slot five, at 0.8 + 5 ×
    // 0.4 = 2.8. Code 10 with text is planned although it names no key, while the bad hover and
    // drag plan nothing.
    const QList<Case> cases{
        {{{QStringLiteral("PLENNA_KEYS"), QStringLiteral("36;53")},
          {QStringLiteral("PLENNA_KEYS_AT"), QStringLiteral("-5")}},
         {0, 0.4},
         QStringLiteral("before the scene's start")},
        {{{QStringLiteral("PLENNA_KEYS"), QStringLiteral("36")},
          {QStringLiteral("PLENNA_KEYS_AT"), QStringLiteral("soon")}},
         {0.8},
         QStringLiteral("not a number of seconds")},
        {{{QStringLiteral("PLENNA_KEYS"), QStringLiteral("a;b;c;d;e;53")}}, {2.8}, QStringLiteral("2 more entries")},
        {{{QStringLiteral("PLENNA_KEYS"), QStringLiteral("10::x")}}, {0.8}, QStringLiteral("names no key")},
        {{{QStringLiteral("PLENNA_HOVER"), QStringLiteral("1e300,5")}}, {}, QStringLiteral("far outside")},
        {{{QStringLiteral("PLENNA_SYNTH_DRAG"), QStringLiteral("1,2,3")}}, {}, QStringLiteral("needs 4 numbers")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.toStdString());
        SynthInput input(window, c.env);
        input.scheduleInput();
        QList<double> times;
        for (const auto& [at, label] : input.plan())
            times << at;
        EXPECT_EQ(times, c.times);
        EXPECT_TRUE(said(input, c.words)) << input.problems().join(QLatin1Char('\n')).toStdString();
    }

    SynthInput many(window, {{QStringLiteral("PLENNA_KEYS"), huge}});
    many.scheduleInput();
    EXPECT_EQ(many.plan().size(), SynthInput::kMaxKeys);
    // The limit is spelled out as 1000 in these words, so a change to kMaxKeys has to change them
    // too.
    EXPECT_TRUE(said(many, QStringLiteral("5000 entries; only the first 1000"))) << "the value itself is cut short";
}

TEST(SynthInput, RunsItsWorkInDeadlineOrder)
{
    QMainWindow window;
    SynthInput input(window, {});
    QStringList ran;
    input.at(0.05, QStringLiteral("b"), [&] { ran << QStringLiteral("b"); });
    // Added after "b" but due earlier, so it runs first. While running it adds "c" for the same
    // time as "b"; "c" comes last because it was added later, and this also shows that work may
    // schedule more work.
    input.at(0.02, QStringLiteral("a"), [&] {
        ran << QStringLiteral("a");
        input.at(0.05, QStringLiteral("c"), [&] { ran << QStringLiteral("c"); });
    });
    ASSERT_TRUE(waitUntil([&] { return ran.size() == 3; }, 2000));
    EXPECT_EQ(ran, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST(SynthInput, KeysTypeIntoTheFocusAndReachMenuKeys)
{
    Window w;
    w.field->setFocus();
    SynthInput input(w.main, {});
    // Types a and b, code 51 takes the b away again, and 45 with cmd triggers the Ctrl+N action,
    // leaving "a" and a count of one. Each entry in this list must parse, since it is dereferenced
    // unchecked.
    for (const auto& entry : SynthInput::parseKeys(QStringLiteral("0::a;11::b;51;45:cmd")))
        input.sendKey(*entry);
    EXPECT_EQ(w.field->text(), QStringLiteral("a"));
    EXPECT_EQ(w.newCount, 1);
}

TEST(SynthInput, KeysReachTheSheetOverTheWindow)
{
    Window w;
    auto* sheet = new QDialog(&w.main);
    sheet->setWindowModality(Qt::WindowModal);
    auto* field = new QLineEdit(sheet);
    sheet->show();
    field->setFocus();
    // The input is built on the main window, not on the sheet, so the sheet has to be found when
    // the key is sent.
    SynthInput input(w.main, {});
    input.sendKey(*SynthInput::parseKeys(QStringLiteral("0::a"))[0]);
    EXPECT_EQ(field->text(), QStringLiteral("a"));
    EXPECT_TRUE(w.field->text().isEmpty());
}

TEST(SynthInput, MouseEventsFollowTheWindowsRouting)
{
    // Both ways of sending must give the pad the same press, drag and release.
    for (const QString& mode : {QString(), QStringLiteral("view")}) {
        Window w;
        SynthInput input(w.main, {{QStringLiteral("PLENNA_SYNTH_SEND"), mode}});
        // Scene points count from the content's top-left: the pad starts 30 below it.
        input.sendMouse(SynthInput::Mouse::Down, {10, 40}, false);
        input.sendMouse(SynthInput::Mouse::Dragged, {300, 290}, false);
        input.sendMouse(SynthInput::Mouse::Up, {300, 290}, false);
        ASSERT_GE(w.pad->seen.size(), 3) << mode.toStdString();
        // Only the last three entries are compared, so an enter or a move noted before the press
        // does no harm. The size check above keeps the start index from going negative.
        const QStringList tail = w.pad->seen.mid(w.pad->seen.size() - 3);
        EXPECT_EQ(
            tail,
            (QStringList{QStringLiteral("down 10,10"), QStringLiteral("drag 300,260"), QStringLiteral("up 300,260")}))
            << mode.toStdString();
    }

    Window w;
    SynthInput input(w.main, {{QStringLiteral("PLENNA_SYNTH_SEND"), QStringLiteral("view")}});
    // In this mode a drag or release needs a press to say which widget gets it. None was sent, so
    // both are dropped, even though the point lies over the pad.
    input.sendMouse(SynthInput::Mouse::Dragged, {10, 40}, false);
    input.sendMouse(SynthInput::Mouse::Up, {10, 40}, false);
    EXPECT_TRUE(w.pad->seen.isEmpty()) << "without a press nothing is reached";
    input.sendMouse(SynthInput::Mouse::Moved, {50, 80}, false);
    EXPECT_EQ(w.pad->seen, (QStringList{QStringLiteral("enter"), QStringLiteral("move 50,50")}))
        << "a hover goes through the window";
}

} // namespace
