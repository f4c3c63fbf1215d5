/*
 * Checks the small always-at-hand window from its parts up to its controller: the hot key names,
 * the drawn day icons, the status strip, the window's showing and hiding, and its tray item and
 * global key. Most tests build on one fixture that starts a model with demo tasks and hands the
 * controller hooks in place of the desktop, so time, key grabs and the tray are plain variables
 * the test changes. A typical test changes the model or clicks a widget, lets the event loop run,
 * then reads the widgets or the model back. The text scale is shared by the whole process and is
 * put back after each fixture test.
 */
#include "../../model/appmodel/ModelFixture.h"

#include "core/TextScale.h"
#include "input/widgets/InputStatusLine.h"
#include "input/widgets/QuickInputField.h"
#include "kit/widgets/Theme.h"
#include "settings/GeneralChoices.h"
#include "settings/SettingsRequests.h"
#include "settings/widgets/ChoiceMenu.h"
#include "settings/widgets/GeneralPane.h"
#include "settings/widgets/SettingRow.h"
#include "shell/HotKeyRegistrar.h"
#include "shell/widgets/DayIcon.h"
#include "shell/widgets/MiniMonthView.h"
#include "shell/widgets/MiniStatus.h"
#include "shell/widgets/MiniWindow.h"
#include "shell/widgets/MiniWindowController.h"
#include "shell/widgets/MiniWindowView.h"
#include "shell/widgets/TrayIcon.h"
#include "tasks/DemoTasks.h"
#include "tasks/TasksModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <cmath>

namespace {

void settle()
{
    // Handling one event can post another, so a single pass could stop halfway. The passes do not
    // wait, so work behind a timer of some length still needs QTest::qWait.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

QStringList rowLabels(const MiniStatus& status)
{
    // The rows come out in the order the labels were added to the strip. Callers read them
    // straight after setInput, so labels of the previous preview must already be gone from the
    // tree.
    QStringList out;
    for (const QLabel* l : status.findChildren<QLabel*>(QStringLiteral("miniLabel")))
        out << l->text();
    return out;
}

QLabel* rowValue(const MiniStatus& status, int index)
{
    // QList::value gives a null pointer when the index is past the last row, so callers ask only
    // for rows the preview is known to have.
    return status.findChildren<QLabel*>(QStringLiteral("miniValue")).value(index);
}

TEST(HotKeyChoices, TheKeysTakenAreTheKeysTheSettingsName)
{
    // Ties two tables together: the label a choice has in the settings and the key combination
    // that is really grabbed. Labels are parsed as portable key text, so "Meta+Alt+C" must equal
    // the combination for its choice, and None alone has no combination. Changing one table
    // without the other fails here.
    for (const auto& [choice, label] : GeneralChoices::hotKeys()) {
        const std::optional<QKeyCombination> keys = HotKeyRegistrar::combo(choice);
        ASSERT_EQ(keys.has_value(), choice != HotKeyChoice::None) << label.toStdString();
        if (keys) {
            EXPECT_EQ(QKeySequence(*keys), QKeySequence::fromString(label)) << label.toStdString();
        }
    }
}

// The leftmost and rightmost columns holding a pixel of `colour` within `area`.
std::pair<int, int> inkColumns(const QImage& image, const QRect& area, const QColor& colour)
{
    // The bounds start swapped, so an area without the colour returns left greater than right,
    // which the caller's ASSERT_LT(left, right) catches.
    int left = area.right();
    int right = area.left();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // An exact match: the blended pixels along a digit's smooth edge do not count, which
            // is one reason the caller allows a tolerance.
            if (image.pixelColor(x, y) == colour) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

TEST(DayIconTest, DrawsThePageWithTheDayCentred)
{
    // The sample points below belong to this 1024 pixel drawing; moving a part of the icon means
    // moving its point too.
    const QImage image = DayIcon::image(1, 31);
    ASSERT_EQ(image.size(), QSize(1024, 1024));
    // Inside the tile's rounded corner (a corner of radius 185 leaves (150, 150) outside it).
    EXPECT_EQ(image.pixelColor(200, 200), DayIcon::kNavy);
    EXPECT_EQ(image.pixelColor(110, 512), DayIcon::kNavy);
    // Compared through rgb(), which takes 8 bits a channel and leaves alpha out, while comparing
    // two QColor objects also looks at their finer stored values.
    EXPECT_EQ(image.pixelColor(512, 300).rgb(), DayIcon::kRed.rgb());
    EXPECT_EQ(image.pixelColor(50, 50).alpha(), 0) << "outside the tile";
    EXPECT_EQ(image.pixelColor(348, 200), DayIcon::kCream) << "a binder ring above the page";
    // The digits' ink sits in the middle of the page, whatever the number of digits.
    for (const int day : {1, 31}) {
        // The rectangle spans columns 200 to 823, so its own middle is 511.5 and digits centred on
        // 512 have equal room on both sides. It starts at row 380, below the red sampled at row
        // 300.
        const auto [left, right] = inkColumns(DayIcon::image(1, day), QRect(200, 380, 624, 430), DayIcon::kNavy);
        ASSERT_LT(left, right) << day;
        EXPECT_NEAR((left + right) / 2.0, 512, 24) << day;
    }
    // The window icon is the same page at a quarter of the size.
    const QImage small = DayIcon::image(1, 31, 256);
    ASSERT_EQ(small.size(), QSize(256, 256));
    // The points are the large ones divided by four: (200, 200) becomes (50, 50), row 300 becomes
    // row 75, and (12, 12) stands for (48, 48), outside the rounded corner.
    EXPECT_EQ(small.pixelColor(50, 50), DayIcon::kNavy);
    EXPECT_EQ(small.pixelColor(60, 75).rgb(), DayIcon::kRed.rgb());
    EXPECT_EQ(small.pixelColor(12, 12).alpha(), 0);
    const QImage tray = DayIcon::trayImage(28, Qt::black, 2);
    // At a pixel ratio of 2 the 38 by 34 pixels cover 19 by 17 logical units, so the image must
    // carry its ratio or the tray would get it at double size.
    EXPECT_EQ(tray.size(), QSize(38, 34));
    EXPECT_EQ(tray.deviceIndependentSize(), QSizeF(19, 17));
}

TEST(DayIconTest, SetsTheIconOncePerDayUnlessForced)
{
    // Collects each image handed to the setter, so the list's size counts how often the icon was
    // really replaced.
    QList<QImage> set;
    DayIcon icon([&set](const QImage& image) { set << image; });
    // A named time zone keeps the day boundary the same on whatever machine runs the test.
    const AppCalendar calendar(1, QStringLiteral("Asia/Tokyo"));
    const Instant morning = calendar.date(2026, 12, 31, 8, 0);
    EXPECT_TRUE(icon.refresh(calendar, morning, true));
    EXPECT_FALSE(icon.refresh(calendar, morning.addSecs(3600), false));
    EXPECT_FALSE(icon.refresh(calendar, calendar.date(2026, 12, 31, 23, 59), false));
    // Three calls at 8:00, 9:00 and 23:59 of one day gave one image: the later two found the day
    // unchanged and returned false.
    EXPECT_EQ(set.size(), 1);
    EXPECT_TRUE(icon.refresh(calendar, morning, true)) << "forced";
    EXPECT_TRUE(icon.refresh(calendar, calendar.date(2027, 1, 1, 0, 0), false)) << "midnight";
    // The first call, the forced one and the one at midnight make three; the two refused calls
    // added nothing.
    ASSERT_EQ(set.size(), 3);
    EXPECT_EQ(set.last(), DayIcon::image(1, 1, DayIcon::kWindowPixels));
}

/// The mini window over a started model with the demo tasks.
class Mini : public ModelFixture {
protected:
    // The writer is attached before the refresh, and the events this causes are worked off here,
    // so a test body starts from a quiet model.
    void SetUp() override
    {
        model = startedModel();
        model->setTaskWriter(tasks);
        tasks->refresh();
        settle();
    }
    void TearDown() override
    {
        // Detaches the tasks while both objects are still alive.
        model->setTaskWriter({});
        // The model's text size sets this process-wide factor, so without the reset a test with
        // large text would change the sizes measured by later ones.
        TextScale::setFactor(1.0);
    }
    // Builds a controller in automation mode, the final true, which has neither tray item nor
    // global key. The hooks keep the `mainOpened` pointer and this fixture, so the flag passed in
    // must outlive the controller.
    std::unique_ptr<MiniWindowController> controller(bool* mainOpened = nullptr)
    {
        MiniWindowController::Hooks hooks;
        hooks.mainIsVisible = [] { return false; };
        hooks.openMain = [mainOpened] {
            if (mainOpened)
                *mainOpened = true;
        };
        // Read anew at each call, so a test lets time pass by adding to `now` instead of sleeping.
        hooks.clock = [this] { return now; };
        return std::make_unique<MiniWindowController>(*model, tasks.get(), std::move(hooks), true);
    }

    std::shared_ptr<TasksModel> tasks = std::make_shared<TasksModel>(std::make_shared<DemoTasks>());
    std::unique_ptr<AppModel> model;
    // In milliseconds: adding 251 steps just past the quarter second the controller waits after
    // hiding.
    qint64 now = 100'000;
};

TEST_F(Mini, TheStatusShowsTheTaskTheEventOrTheResultRowByRow)
{
    // The view is built without window or controller, as the strip needs only the model and the
    // tasks.
    MiniWindowView view(*model, tasks.get(), {}, {});
    view.resize(340, 620);
    view.show();
    settle();
    MiniStatus& status = *view.status();
    EXPECT_EQ(status.showing(), QString());
    EXPECT_FALSE(status.isVisible()) << "nothing typed: the strip stays empty";

    model->setInput(QStringLiteral("task 資料を送る"));
    EXPECT_EQ(status.showing(), QStringLiteral("task"));
    EXPECT_EQ(rowLabels(status),
              (QStringList{QStringLiteral("タスク"), QStringLiteral("期限"), QStringLiteral("タイトル")}));
    // The typed text names no due date, and the row stays with "なし" instead of being dropped, so
    // the title keeps index 2.
    EXPECT_EQ(rowValue(status, 1)->text(), QStringLiteral("なし"));
    EXPECT_EQ(rowValue(status, 2)->text(), QStringLiteral("資料を送る"));

    model->setInput(QStringLiteral("明日15時 打ち合わせ"));
    EXPECT_EQ(rowLabels(status),
              (QStringList{QStringLiteral("追加先"), QStringLiteral("日時"), QStringLiteral("タイトル")}));
    // The fixture's today is September 29, so 明日 gives 09/30. Only a start was typed, and the end
    // is filled in one hour later, 15:00 to 16:00.
    EXPECT_EQ(rowValue(status, 1)->text(), QStringLiteral("09/30（水） 15:00〜16:00"));
    model->setInput(QStringLiteral("明日15時 打ち合わせ @仙台"));
    // The place adds a fourth row after the other three, so the indexes of the earlier rows hold
    // with or without it.
    EXPECT_EQ(rowLabels(status).size(), 4);
    EXPECT_EQ(rowLabels(status).last(), QStringLiteral("場所"));

    // No calendar by that word: the reason in red, on up to three lines, reaching over the mini month.
    model->setInput(QStringLiteral("明日15時 打ち合わせ /どこにもないカレンダーの名前はとても長いのでした"));
    // Wrapping and geometry are settled by the layout, which has to run before heights are
    // compared.
    settle();
    QLabel* reason = rowValue(status, 0);
    EXPECT_EQ(reason->palette().color(QPalette::WindowText), Theme::current().red);
    EXPECT_TRUE(reason->wordWrap());
    // Taller than one line of its own font, so the text really wrapped and was not merely allowed
    // to.
    EXPECT_GT(reason->height(), QFontMetrics(reason->font()).height());
    EXPECT_GT(status.geometry().bottom(), view.miniMonth()->geometry().top());
    // The strip's top stays put while its bottom passes the top of the mini month: a long reason
    // grows downwards over its neighbour and does not push the layout about.
    EXPECT_EQ(status.y(), view.strip()->y());

    // Return adds the event; the result line with its undo button replaces the preview; undo removes it.
    model->setInput(QStringLiteral("明日15時 打ち合わせ"));
    view.input()->submit();
    settle();
    EXPECT_EQ(view.input()->edit()->text(), QString());
    ASSERT_EQ(status.showing(), QStringLiteral("flash"));
    auto* undo = status.findChild<QPushButton*>(QStringLiteral("undoButton"));
    ASSERT_TRUE(undo);
    // Counted after the event was added and before the click, so one entry fewer shows that the
    // button undid exactly that step.
    const qsizetype before = model->undoStack().size();
    QTest::mouseClick(undo, Qt::LeftButton);
    settle();
    EXPECT_EQ(model->undoStack().size(), before - 1);
}

TEST_F(Mini, TheStripAndLabelsGrowWithTheTextSize)
{
    // Set before the view is built, so the sizes are read with the new factor already in force.
    model->setLocal([](LocalPrefs& l) { l.textSize = LocalPrefs::TextSize::XLarge; });
    MiniWindowView view(*model, tasks.get(), {}, {});
    EXPECT_EQ(view.strip()->height(), 33);
    // The width is a scaled floating-point value, so it is compared within a tiny tolerance and
    // not for equality.
    EXPECT_NEAR(MiniStatus::labelWidth(), 67.2, 1e-9);
    EXPECT_EQ(InputStatusLine::height(), 33);
}

TEST_F(Mini, OpensOffScreenHidesOnEscapeAndCloseAndWaitsAQuarterSecond)
{
    auto mini = controller();
    EXPECT_FALSE(mini->tray()) << "no tray item in automation mode";
    EXPECT_FALSE(mini->hotKeys()) << "no global key in automation mode";
    mini->toggle();
    ASSERT_TRUE(mini->isShown());
    // In automation mode the window is placed far outside any usual screen, so it is shown for the
    // toolkit without appearing to a user.
    EXPECT_EQ(mini->window()->pos(), QPoint(-8000, -6000));
    EXPECT_EQ(mini->window()->size(), QSize(340, 620));
    EXPECT_EQ(mini->window()->objectName(), QStringLiteral("mini"));

    // Typed text marks this window: finding it again after the next opening proves that hiding
    // kept the window and its contents.
    mini->window()->view()->input()->edit()->setText(QStringLiteral("kept"));
    QTest::keyClick(mini->window(), Qt::Key_Escape);
    EXPECT_FALSE(mini->isShown());
    mini->toggle();
    // The clock has not moved since Escape, so this toggle falls into the wait and is ignored.
    EXPECT_FALSE(mini->isShown()) << "within 0.25 s of hiding";
    now += 251;
    mini->toggle();
    ASSERT_TRUE(mini->isShown());
    EXPECT_EQ(mini->window()->view()->input()->edit()->text(), QStringLiteral("kept")) << "the same window";

    // QWidget::close returns false when the close event is refused, which is how the window turns
    // closing into hiding.
    EXPECT_FALSE(mini->window()->close()) << "closing only hides";
    EXPECT_FALSE(mini->isShown());
    now += 300;
    mini->toggle();
    // The wait counts from hiding, not from showing, so a toggle right after opening hides the
    // window at once.
    mini->toggle();
    EXPECT_FALSE(mini->isShown());
}

TEST_F(Mini, TheBottomButtonsHideTheWindowAndOpenTheCalendarOrTheSettings)
{
    bool mainOpened = false;
    auto mini = controller(&mainOpened);
    mini->show();
    QTest::mouseClick(mini->window()->view()->openMainButton(), Qt::LeftButton);
    EXPECT_FALSE(mini->isShown());
    EXPECT_TRUE(mainOpened);

    // Moves well past the wait that began when the first button hid the window.
    now += 1000;
    mini->show();
    std::optional<SettingsRoute> asked;
    // The sender is a single shared instance that outlives the test and the lambda holds a
    // reference to a local, so the connection is cut by hand below.
    const auto connection = QObject::connect(&SettingsRequests::instance(),
                                             &SettingsRequests::requested,
                                             [&asked](const std::optional<SettingsRoute>& route) { asked = route; });
    QTest::mouseClick(mini->window()->view()->settingsButton(), Qt::LeftButton);
    QObject::disconnect(connection);
    EXPECT_FALSE(mini->isShown());
    // Holds only if the signal came and also carried a route; a request without one would leave
    // `asked` empty.
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->tab, SettingsTab::General);
}

TEST_F(Mini, AnEditAskedForFromTheMiniWindowOpensOnTheCalendarWindow)
{
    bool mainOpened = false;
    auto mini = controller(&mainOpened);
    mini->show();
    const EventInfo event = model->events().value(0);
    model->setEditingEvent(event);
    settle();
    EXPECT_FALSE(mini->isShown());
    EXPECT_TRUE(mainOpened);
    // The controller takes the edit back first, hides itself and opens the calendar window, and
    // sets the edit again a little later. This check sees the gap in between, which settle() does
    // not wait out.
    EXPECT_FALSE(model->editingEvent());
    // Real time, since the delay before the edit returns does not follow the fixture's `now`.
    QTest::qWait(300);
    ASSERT_TRUE(model->editingEvent());
    EXPECT_EQ(model->editingEvent()->id(), event.id());
}

// Whether some row's note of the pane holds `text`.
bool noteHolds(const QWidget& pane, const QString& text)
{
    for (const SettingRow* row : pane.findChildren<SettingRow*>()) {
        // A row may have no note label at all, so the pointer is tested before its text is read.
        if (row->noteLabel() && row->noteLabel()->text().contains(text))
            return true;
    }
    return false;
}

TEST_F(Mini, TheGeneralTabTellsOfAKeyTakenElsewhereAndTriesItAgainWhenPicked)
{
    int grabs = 0;
    bool taken = true;
    // The arguments are how to take a key, how to let it go, and whether the desktop has global
    // keys at all. `taken` is captured by reference, so the test can free the key later.
    HotKeyRegistrar keys(
        [&](QKeyCombination) {
            ++grabs;
            return !taken;
        },
        [] {},
        true);
    model->setLocal([](LocalPrefs& l) { l.hotKey = HotKeyChoice::CtrlOptC; });
    // The registrar is driven by hand here: storing the choice in the model does not reach it in
    // this test. This is the first grab, and it fails.
    keys.apply(HotKeyChoice::CtrlOptC);
    // The pane is not handed the registrar, so it has to find the key's state by itself.
    GeneralPane pane(*model, nullptr);
    const QString failure = HotKeyRegistrar::failureText(HotKeyChoice::CtrlOptC);
    EXPECT_TRUE(noteHolds(pane, failure));

    // The key's menu is found by being the last one in the pane; a menu added after it would be
    // picked up here instead.
    ChoiceMenu* menu = pane.findChildren<ChoiceMenu*>().last();
    ASSERT_EQ(menu->count(), 4);
    EXPECT_EQ(menu->currentText(), QStringLiteral("Meta+Alt+C"));
    taken = false;
    // The picked entry is already the current one, so the index does not change. The signal for a
    // user's pick is sent directly, as that is what must cause a new try.
    Q_EMIT menu->activated(menu->findData(static_cast<int>(HotKeyChoice::CtrlOptC)));
    EXPECT_EQ(grabs, 2) << "picked again: tried again";
    EXPECT_EQ(keys.state(), HotKeyRegistrar::State::Registered);
    // The pane built before the retry loses its note, so it follows the registrar's state and does
    // not just read it once.
    EXPECT_FALSE(noteHolds(pane, failure));

    // No global keys on this desktop: the tab says so.
    HotKeyRegistrar none([](QKeyCombination) { return true; }, {}, false);
    // This grab function would succeed, so the note below can come only from the third argument,
    // false.
    none.apply(HotKeyChoice::CtrlOptSpace);
    GeneralPane without(*model, nullptr);
    EXPECT_TRUE(noteHolds(without, QStringLiteral("このデスクトップでは、どこからでも開くキーを使えません")));
}

TEST_F(Mini, AKeyTakenElsewhereShowsTheErrorLineAndIsTriedAgain)
{
    // Works as a switch: while the set holds the choice, grabbing its combination fails, and
    // clearing the set frees the key. It and `grabs` are declared before the controller, whose
    // hooks refer to them.
    QSet<int> taken{static_cast<int>(HotKeyChoice::CtrlOptC)};
    QList<QKeyCombination> grabs;
    MiniWindowController::Hooks hooks;
    hooks.grabKey = [&grabs, &taken](QKeyCombination keys) {
        grabs << keys;
        return !(keys == *HotKeyRegistrar::combo(HotKeyChoice::CtrlOptC) &&
                 taken.contains(static_cast<int>(HotKeyChoice::CtrlOptC)));
    };
    hooks.releaseKey = [] {};
    // The final false turns automation mode off, so this controller really has a registrar, fed by
    // the hooks above.
    MiniWindowController mini(*model, tasks.get(), std::move(hooks), false);
    EXPECT_TRUE(grabs.isEmpty()) << "no key chosen";

    model->setLocal([](LocalPrefs& l) { l.hotKey = HotKeyChoice::CtrlOptC; });
    settle();
    ASSERT_TRUE(model->flash());
    EXPECT_EQ(model->flash()->kind, Flash::Kind::Error);
    EXPECT_EQ(model->flash()->text, HotKeyRegistrar::failureText(HotKeyChoice::CtrlOptC));
    // One failed try and one message: a key held elsewhere is not asked for again in a loop.
    EXPECT_EQ(grabs.size(), 1);

    // A text-size change is no reason to touch the key; the minute tick tries the taken key quietly.
    model->setFlash(std::nullopt);
    model->setLocal([](LocalPrefs& l) { l.textSize = LocalPrefs::TextSize::Large; });
    settle();
    EXPECT_EQ(grabs.size(), 1);
    taken.clear();
    // Calls what the minute tick calls, so the test does not have to wait a minute.
    mini.refreshIcons(false);
    EXPECT_EQ(grabs.size(), 2);
    EXPECT_EQ(mini.hotKeys()->state(), HotKeyRegistrar::State::Registered);
    // The flash was cleared before, so an empty one shows that the retry reported nothing.
    EXPECT_FALSE(model->flash());
    EXPECT_FALSE(mini.tray()) << "the offscreen desktop has no tray: no item, nothing fails";
}

TEST_F(Mini, ATrayThatComesUpLaterGetsTheItemOnTheNextTick)
{
    // Read through the hook at each tick, so setting it to true plays a panel that starts after
    // the app.
    bool there = false;
    MiniWindowController::Hooks hooks;
    hooks.grabKey = [](QKeyCombination) { return true; };
    hooks.releaseKey = [] {};
    hooks.trayAvailable = [&there] { return there; };
    MiniWindowController mini(*model, tasks.get(), std::move(hooks), false);
    settle();
    // A precondition: the item must be wanted in the settings, or its absence below would say
    // nothing about the tray.
    ASSERT_TRUE(model->local().menuBarItem);
    EXPECT_FALSE(mini.tray()) << "no tray yet";

    there = true;
    mini.refreshIcons(false);
    ASSERT_TRUE(mini.tray()) << "the panel started after the app";
    // model->clock() returns the clock function and the second pair of parentheses calls it, so
    // the item must show the day of the model's time.
    EXPECT_EQ(mini.tray()->day(), model->calendar().parts(model->clock()()).day);

    model->setLocal([](LocalPrefs& l) { l.menuBarItem = false; });
    settle();
    EXPECT_FALSE(mini.tray());
    // The tray is still there at this tick, so the setting alone has to keep the item away.
    mini.refreshIcons(false);
    EXPECT_FALSE(mini.tray()) << "switched off stays off";
}

} // namespace
