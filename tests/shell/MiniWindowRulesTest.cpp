/*
 * Checks the rules around the mini window and the global hot key without a real display. Placement
 * is a pure calculation, the toggle gate reads a clock supplied by the test, and the hot key
 * registrar grabs keys through callbacks that a fake answers. The hand-over tests use a real
 * AppModel with fake window hooks: setting a sheet on the model while the mini window is shown
 * hides that window, opens the main one and, if that was hidden, gives the sheet back later.
 */
#include "shell/HotKeyRegistrar.h"
#include "shell/MiniHandOver.h"
#include "shell/MiniPlacement.h"
#include "shell/MiniToggleGate.h"

#include "../model/appmodel/ModelFixture.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

namespace {

TEST(MiniPlacement, FollowsTheTrayItemOrFallsBackToTheCorner)
{
    const QRect screen(0, 0, 1920, 1080);
    const QRect freeArea(0, 28, 1920, 1052);
    const MiniPlacement::Screen top{screen, freeArea};
    struct Case {
        const char* name;
        std::optional<QRect> item;
        std::optional<MiniPlacement::Screen> itemScreen;
        std::optional<QRect> main;
        QRect expected;
    };
    // Under an item, x is its centre minus 170, half the width, kept 8 from the screen edges: 1000
    // - 170 = 830, and on the right 1920 - 340 - 8 = 1572. On the narrow screen that limit is 300
    // - 340 - 8 = -48. Above a bottom panel, y is 1050 - 4 - 620 = 426. The corner is 12 from the
    // right and 8 below the top of the free area: 1920 - 340 - 12 = 1568 and 28 + 8 = 36. With no
    // screen, the result matches an area 1440 wide starting at 0, 0.
    const Case cases[] = {
        // Centred under an item at x 1000, its top 4 points below the item.
        {"under the item", QRect(990, 2, 20, 24), top, freeArea, QRect(830, 30, 340, 620)},
        {"kept inside on the left", QRect(0, 2, 20, 24), top, freeArea, QRect(8, 30, 340, 620)},
        {"kept inside on the right", QRect(1900, 2, 20, 24), top, freeArea, QRect(1572, 30, 340, 620)},
        // A screen narrower than the window: the right limit wins.
        {"narrow screen",
         QRect(100, 2, 20, 24),
         MiniPlacement::Screen{QRect(0, 0, 300, 800), QRect(0, 28, 300, 772)},
         std::nullopt,
         QRect(-48, 30, 340, 620)},
        // A panel along the bottom: the window opens upwards.
        {"bottom panel",
         QRect(990, 1050, 20, 30),
         MiniPlacement::Screen{screen, QRect(0, 0, 1920, 1050)},
         std::nullopt,
         QRect(830, 426, 340, 620)},
        {"no item", std::nullopt, std::nullopt, freeArea, QRect(1568, 36, 340, 620)},
        {"item without a screen", QRect(990, 2, 20, 24), std::nullopt, freeArea, QRect(1568, 36, 340, 620)},
        {"item off its screen", QRect(5000, 2, 20, 24), top, freeArea, QRect(1568, 36, 340, 620)},
        {"no screen at all", std::nullopt, std::nullopt, std::nullopt, QRect(1088, 8, 340, 620)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MiniPlacement::place(c.item, c.itemScreen, c.main), c.expected) << c.name;
}

TEST(MiniToggleGate, RefusesToShowWithinAQuarterSecondOfHiding)
{
    qint64 now = 10'000;
    // The gate reads this variable through the lambda, so the test moves time by adding to it:
    // 100, 250 and then 251 ms after hiding. The limit itself still refuses.
    MiniToggleGate gate([&now] { return now; });
    EXPECT_TRUE(gate.mayShow()) << "never hidden";
    gate.hidden();
    now += 100;
    EXPECT_FALSE(gate.mayShow());
    now += 150;
    EXPECT_FALSE(gate.mayShow()) << "exactly 0.25 s";
    now += 1;
    EXPECT_TRUE(gate.mayShow());
}

// A fake display: keys listed in `taken` belong to another program.
struct FakeKeys {
    QList<QKeyCombination> taken;
    QList<QKeyCombination> held;
    // Counts attempts, including refused ones, so a needless retry shows up even when the state
    // stays the same.
    int grabs = 0;
};

TEST(HotKeyRegistrar, ReportsATakenKeyAndTriesItAgainWhenChosenAgainOrFreed)
{
    FakeKeys keys;
    keys.taken = {*HotKeyRegistrar::combo(HotKeyChoice::CtrlOptC)};
    QStringList failures;
    // The arguments are a grab that reports success, a release, and whether the desktop offers
    // global keys at all. The first two hold references to keys, which must outlive the registrar.
    HotKeyRegistrar r(
        [&keys](QKeyCombination k) {
            ++keys.grabs;
            if (keys.taken.contains(k))
                return false;
            keys.held = {k};
            return true;
        },
        [&keys] { keys.held.clear(); },
        true);
    r.onFailure = [&failures](const QString& text) { failures << text; };

    r.apply(HotKeyChoice::CtrlOptSpace);
    EXPECT_EQ(r.state(), HotKeyRegistrar::State::Registered);
    r.apply(HotKeyChoice::CtrlOptSpace);
    EXPECT_EQ(keys.grabs, 1) << "an unchanged working choice is left alone";

    // This second grab fails. The working key is released all the same, so a failed choice leaves
    // no key held.
    r.apply(HotKeyChoice::CtrlOptC);
    EXPECT_EQ(r.state(), HotKeyRegistrar::State::Failed);
    EXPECT_TRUE(keys.held.isEmpty()) << "the old key is let go";
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0],
              QStringLiteral("「Meta+Alt+C」は、ほかで使われていて登録できませんでした（設定の「一般」で別のキーを選択"
                             "してください）"));

    // Chosen again: tried again and reported again.
    r.apply(HotKeyChoice::CtrlOptC);
    EXPECT_EQ(keys.grabs, 3);
    EXPECT_EQ(failures.size(), 2);
    // The tick tries quietly; once the other program lets go, the key works.
    r.retryQuietly();
    EXPECT_EQ(keys.grabs, 4);
    EXPECT_EQ(failures.size(), 2);
    keys.taken.clear();
    // The fifth grab succeeds, and the registrar still remembers the failed choice, so nobody has
    // to pick it again.
    r.retryQuietly();
    EXPECT_EQ(r.state(), HotKeyRegistrar::State::Registered);
    EXPECT_EQ(keys.held, QList<QKeyCombination>{*HotKeyRegistrar::combo(HotKeyChoice::CtrlOptC)});
    r.retryQuietly();
    EXPECT_EQ(keys.grabs, 5) << "a working key is not grabbed again";

    r.apply(HotKeyChoice::None);
    EXPECT_EQ(r.state(), HotKeyRegistrar::State::Off);
    EXPECT_TRUE(keys.held.isEmpty());
}

TEST(HotKeyRegistrar, WithoutAGlobalKeyOnTheDesktopEveryKeyIsUnavailable)
{
    int grabs = 0;
    QStringList failures;
    // The grab would succeed here, so Unavailable can come only from the final false. It is a
    // state of its own and not a failure: nothing is grabbed and nothing reported.
    HotKeyRegistrar r(
        [&grabs](QKeyCombination) {
            ++grabs;
            return true;
        },
        {},
        false);
    r.onFailure = [&failures](const QString& text) { failures << text; };
    r.apply(HotKeyChoice::CtrlOptSpace);
    EXPECT_EQ(r.state(), HotKeyRegistrar::State::Unavailable);
    r.apply(HotKeyChoice::None);
    EXPECT_EQ(r.state(), HotKeyRegistrar::State::Off);
    EXPECT_EQ(grabs, 0);
    EXPECT_TRUE(failures.isEmpty());
}

class HandOver : public ModelFixture {
protected:
    void SetUp() override
    {
        m_model = startedModel();
        MiniHandOver::Hooks hooks;
        hooks.miniShown = [this] { return m_miniShown; };
        hooks.hideMini = [this] {
            m_miniShown = false;
            m_steps << QStringLiteral("hide");
        };
        hooks.mainVisible = [this] { return m_mainVisible; };
        hooks.openMain = [this] {
            m_mainVisible = true;
            m_steps << QStringLiteral("openMain");
        };
        // Keeps the work instead of running it, so the test decides when the delay is over and can
        // change things before then.
        hooks.later = [this](int ms, std::function<void()> work) {
            m_steps << QStringLiteral("later %1").arg(ms);
            m_later = std::move(work);
        };
        m_handOver = std::make_unique<MiniHandOver>(*m_model, std::move(hooks));
    }

    // On an empty list value(0) gives a default EventInfo instead of failing.
    EventInfo firstEvent() const { return m_model->events().value(0); }

    std::unique_ptr<AppModel> m_model;
    // Declared after the model it refers to, so it is destroyed first.
    std::unique_ptr<MiniHandOver> m_handOver;
    bool m_miniShown = true;
    bool m_mainVisible = false;
    QStringList m_steps;
    std::function<void()> m_later;
};

TEST_F(HandOver, WithTheMainWindowHiddenTheSheetComesBackAfterTheWindowShows)
{
    const EventInfo event = firstEvent();
    m_model->setEditingEvent(event);
    // The hand-over does not run inside the setter, so the test waits. The delayed work is the
    // last step, so once it is there the others are recorded too.
    ASSERT_TRUE(waitUntil([this] { return static_cast<bool>(m_later); }, 2000));
    EXPECT_EQ(m_steps, (QStringList{QStringLiteral("hide"), QStringLiteral("openMain"), QStringLiteral("later 200")}));
    EXPECT_FALSE(m_model->editingEvent()) << "held back until the main window can show it";
    // Stands for the 200 ms running out: the same event is put back on the model, now that the
    // main window is open.
    m_later();
    ASSERT_TRUE(m_model->editingEvent());
    EXPECT_EQ(m_model->editingEvent()->id(), event.id());
}

TEST_F(HandOver, WithTheMainWindowVisibleTheSheetStays)
{
    m_mainVisible = true;
    m_model->setPendingDelete(firstEvent());
    // With the main window already visible there is no delayed step, and the pending delete is
    // never taken off the model.
    ASSERT_TRUE(waitUntil([this] { return m_steps.size() == 2; }, 2000));
    EXPECT_EQ(m_steps, (QStringList{QStringLiteral("hide"), QStringLiteral("openMain")}));
    EXPECT_TRUE(m_model->pendingDelete());
}

TEST_F(HandOver, AnEventRemovedMeanwhileIsNotHandedBack)
{
    const EventInfo event = firstEvent();
    m_model->setPendingDelete(event);
    ASSERT_TRUE(waitUntil([this] { return static_cast<bool>(m_later); }, 2000));
    // The event goes while the sheet is held back. The delayed work must notice this, or the user
    // would be asked to delete something that no longer exists.
    m_demo->remove(event, EditSpan::ThisEvent);
    m_later();
    EXPECT_FALSE(m_model->pendingDelete());
}

TEST_F(HandOver, NothingHappensWhileTheMiniWindowIsHidden)
{
    m_miniShown = false;
    m_model->setAskingDate(true);
    // Gives queued work two rounds to run, so the empty step list means that nothing was started
    // and not that it was still waiting.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_steps.isEmpty());
    EXPECT_TRUE(m_model->askingDate());
}

} // namespace
