/*
 * Checks how key presses and menu commands act on a started AppModel. MainKeys::handle() returns
 * true when it has used a key and false when the key should travel on, so the tests look at both
 * the answer and the model's selection, day or anchor. The MenuCommands tests call the commands
 * directly and read the flash line they leave behind. The model is built anew for each test, while
 * the preferences come from ModelFixture.
 */
#include "shell/MainKeys.h"
#include "core/Edition.h"
#include "model/appmodel/ModelFixture.h"
#include "shell/MenuCommands.h"

namespace {

using Key = MainKeys::Key;

// The order is shift, control, alt, command. In the case names below, command is written Ctrl and
// control is written Meta.
MainKeys::Modifiers mods(bool shift = false, bool control = false, bool alt = false, bool command = false)
{
    return {shift, control, alt, command};
}

class MainKeysTest : public ModelFixture {
protected:
    void SetUp() override { m_model = startedModel(); }
    AppModel& model() { return *m_model; }
    std::unique_ptr<AppModel> m_model;
};

// One press clears one level: first the selected tasks, then the event, then the day. With nothing
// left to clear, handle() returns false.
TEST_F(MainKeysTest, EscapeLetsGoOneLevelAtATime)
{
    const QList<EventInfo> shown = model().shownEvents();
    ASSERT_FALSE(shown.isEmpty());
    model().setSelectedEventID(shown.first().id());
    model().setSelectedDay(model().calendar().startOfDay(shown.first().start));
    model().setSelectedTaskIDs({QStringLiteral("task")});
    // Makes sure that choosing a day and a task has not already dropped the event, or the presses
    // below would prove nothing.
    ASSERT_TRUE(model().selectedEventID());
    ASSERT_FALSE(model().selectedTaskIDs().isEmpty());

    EXPECT_TRUE(MainKeys::handle(model(), Key::Escape, mods()));
    EXPECT_TRUE(model().selectedTaskIDs().isEmpty());
    EXPECT_TRUE(model().selectedEventID());
    EXPECT_TRUE(MainKeys::handle(model(), Key::Escape, mods()));
    EXPECT_FALSE(model().selectedEventID());
    EXPECT_TRUE(model().selectedDay());
    EXPECT_TRUE(MainKeys::handle(model(), Key::Escape, mods()));
    EXPECT_FALSE(model().selectedDay());
    EXPECT_FALSE(MainKeys::handle(model(), Key::Escape, mods())) << "the fourth press travels on";

    // Only an extra selection: Escape clears it.
    model().setExtraSelected({shown.first().id()});
    EXPECT_TRUE(MainKeys::handle(model(), Key::Escape, mods()));
    EXPECT_TRUE(model().extraSelected().isEmpty());
}

TEST_F(MainKeysTest, KeysAndModifiers)
{
    const Instant day = model().calendar().date(2026, 9, 30);
    model().setSelectedDay(day);
    // With Shift the arrows move the selected day: Up goes back a week to -7, then Right goes one
    // day forward to -6.
    EXPECT_TRUE(MainKeys::handle(model(), Key::Up, mods(true)));
    EXPECT_EQ(model().selectedDay(), model().calendar().add(CalUnit::Day, -7, day));
    EXPECT_TRUE(MainKeys::handle(model(), Key::Right, mods(true)));
    EXPECT_EQ(model().selectedDay(), model().calendar().add(CalUnit::Day, -6, day));

    struct Case {
        const char* name;
        Key key;
        MainKeys::Modifiers modifiers;
    };
    // Keys with other modifiers belong to the menus, or to nothing.
    const QList<Case> unhandled{
        {"Shift+Ctrl+Left", Key::Left, mods(true, false, false, true)},
        {"Alt+Left", Key::Left, mods(false, false, true)},
        {"Ctrl+Right", Key::Right, mods(false, false, false, true)},
        {"Meta+Ctrl+Down", Key::Down, mods(false, true, false, true)},
        {"Shift+Return", Key::Return, mods(true)},
        {"Backspace with nothing selected", Key::Backspace, mods()},
        {"a letter", Key::Other, mods()},
    };
    // Without this a selected event could give Backspace something to delete.
    model().clearEventSelection();
    const Instant anchor = model().anchor();
    for (const Case& c : unhandled) {
        EXPECT_FALSE(MainKeys::handle(model(), c.key, c.modifiers)) << c.name;
        // A refused key must also leave the calendar where it was, not just report false.
        EXPECT_EQ(model().anchor(), anchor) << c.name;
    }

    // Plain Right and Left move the anchor and not the selected day, and one undoes the other
    // exactly.
    EXPECT_TRUE(MainKeys::handle(model(), Key::Right, mods()));
    EXPECT_NE(model().anchor(), anchor);
    EXPECT_TRUE(MainKeys::handle(model(), Key::Left, mods()));
    EXPECT_EQ(model().anchor(), anchor);
    EXPECT_TRUE(MainKeys::handle(model(), Key::Down, mods()));
    EXPECT_TRUE(model().selectedEventID()) << "Down selects the next shown event";
}

TEST_F(MainKeysTest, SelectAllTakesEveryShownEvent)
{
    const QList<EventInfo> shown = model().shownEvents();
    ASSERT_GE(shown.size(), 2);
    // With no primary selection the first shown event becomes the primary and the others become
    // extras, hence size - 1 below.
    MenuCommands::selectAllEvents(model());
    EXPECT_EQ(model().selectedEventID(), shown.first().id());
    EXPECT_EQ(model().extraSelected().size(), shown.size() - 1);
    ASSERT_TRUE(model().flash());
    EXPECT_EQ(
        model().flash()->text,
        QString::number(shown.size()) +
            QStringLiteral("件の予定を選びました（Backspace で削除、Meta+Ctrl+矢印で移動、Meta+Ctrl+H で非表示、Esc "
                           "で選択を外す）"));

    // A shown primary stays primary.
    model().setSelectedEventID(shown.last().id());
    MenuCommands::selectAllEvents(model());
    EXPECT_EQ(model().selectedEventID(), shown.last().id());

    // Nothing shown: nothing happens, no line.
    model().setViewMode(ViewMode::Day);
    // The demo data has no events on this day, which the ASSERT confirms before the command runs.
    model().showDay(model().calendar().date(1990, 1, 1));
    ASSERT_TRUE(model().shownEvents().isEmpty());
    // The line from the earlier calls must go first, or it would look like a new one.
    model().setFlash(std::nullopt);
    MenuCommands::selectAllEvents(model());
    EXPECT_FALSE(model().flash());
}

TEST_F(MainKeysTest, LayoutPreferencesFlip)
{
    // An unset preference reads as false, so the first flip stores true and the second brings it
    // back.
    MenuCommands::flip(m_prefs, MenuCommands::kSidebarHidden);
    EXPECT_TRUE(m_prefs.boolean(MenuCommands::kSidebarHidden));
    MenuCommands::flip(m_prefs, MenuCommands::kSidebarHidden);
    EXPECT_FALSE(m_prefs.boolean(MenuCommands::kSidebarHidden));
}

TEST_F(MainKeysTest, TaskCommandsWithoutTasksSaySo)
{
    // An event is selected so that the error can only be about the tasks, not about a missing
    // selection.
    model().setSelectedEventID(model().shownEvents().first().id());
    MenuCommands::duplicateAsTask(model(), nullptr);
    ASSERT_TRUE(model().flash());
    EXPECT_EQ(model().flash()->kind, Flash::Kind::Error);
    EXPECT_EQ(model().flash()->text, Edition::tasksNotReady());

    // The column starts collapsed, so a command that opened it before checking for tasks would
    // show up here as a changed preference or a call to the layout callback.
    m_prefs.setValue(MenuCommands::kTasksCollapsed, true);
    model().setFlash(std::nullopt);
    bool relaidOut = false;
    MenuCommands::newTask(model(), nullptr, m_prefs, [&relaidOut] { relaidOut = true; });
    ASSERT_TRUE(model().flash());
    EXPECT_EQ(model().flash()->text, Edition::tasksNotReady());
    EXPECT_TRUE(m_prefs.boolean(MenuCommands::kTasksCollapsed)) << "the column stays as it was";
    EXPECT_FALSE(relaidOut);
}

} // namespace
