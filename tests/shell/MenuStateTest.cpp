/*
 * Checks how MenuState turns a UiState snapshot into what a menu entry shows: whether it is
 * enabled, its title, its count and its check mark. Two mechanisms are covered: tagAllows()
 * decides by the entry's tag alone, while look() also applies rules tied to the action. No window
 * or model is needed, since each test fills in the UiState fields it cares about and leaves the
 * rest at their defaults.
 */
#include "shell/MenuState.h"

#include <gtest/gtest.h>

namespace {

// The title is a fixed filler. The tag defaults to None, so an entry built without one is switched
// off only by rules for its action.
MenuEntry entry(MenuAction action, MenuTag tag = MenuTag::None)
{
    MenuEntry e;
    e.action = action;
    e.title = QStringLiteral("x");
    e.tag = tag;
    return e;
}

bool enabled(MenuAction action, MenuTag tag, const UiState& s)
{
    return MenuState::look(entry(action, tag), s).enabled;
}

// The usual starting point below: an event is selected but may not be changed, while the other
// fields keep their defaults, which describe a main window in front with no sheet.
UiState readOnlySelection()
{
    UiState s;
    s.hasSelectedEvent = true;
    s.selectedWritable = false;
    return s;
}

TEST(MenuState, TagsFollowTheWindowAndTheSelection)
{
    struct Case {
        const char* name;
        UiState state;
        bool noSheet, free, event, writable;
    };
    // Each blocked state below starts from a selected event, so a false in the event column comes
    // from the one field that was changed and not from an empty selection.
    UiState sheet = readOnlySelection();
    sheet.mainSheet = true;
    UiState typing = readOnlySelection();
    typing.mainTextFocused = true;
    UiState asking = readOnlySelection();
    asking.askingDate = true;
    UiState behind = readOnlySelection();
    behind.mainKey = false;
    UiState writable = readOnlySelection();
    writable.selectedWritable = true;
    UiState noWindow;
    noWindow.mainExists = false;
    // The tags get stricter from left to right: wherever one refuses, those after it refuse too.
    // NoSheet still passes without a window, because only a sheet blocks it.
    const QList<Case> cases{
        {"nothing selected", UiState(), true, true, false, false},
        {"read-only selection", readOnlySelection(), true, true, true, false},
        {"writable selection", writable, true, true, true, true},
        {"a sheet", sheet, false, false, false, false},
        {"typing", typing, true, false, false, false},
        {"date prompt", asking, true, false, false, false},
        {"another window in front", behind, true, false, false, false},
        {"no window", noWindow, true, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuState::tagAllows(MenuTag::NoSheet, c.state), c.noSheet) << c.name;
        EXPECT_EQ(MenuState::tagAllows(MenuTag::Free, c.state), c.free) << c.name;
        EXPECT_EQ(MenuState::tagAllows(MenuTag::Event, c.state), c.event) << c.name;
        EXPECT_EQ(MenuState::tagAllows(MenuTag::Writable, c.state), c.writable) << c.name;
        EXPECT_TRUE(MenuState::tagAllows(MenuTag::None, c.state)) << c.name;
    }
}

TEST(MenuState, ReadOnlySelectionKeepsLookingButNotChanging)
{
    const UiState s = readOnlySelection();
    EXPECT_TRUE(enabled(MenuAction::HideEvent, MenuTag::Event, s));
    EXPECT_TRUE(enabled(MenuAction::DuplicateAsTask, MenuTag::Event, s));
    EXPECT_TRUE(enabled(MenuAction::NextOccurrence, MenuTag::Event, s));
    EXPECT_FALSE(enabled(MenuAction::DuplicateEvent, MenuTag::Writable, s));
    EXPECT_FALSE(enabled(MenuAction::DeleteEvent, MenuTag::Writable, s));
    EXPECT_FALSE(enabled(MenuAction::NudgeLater, MenuTag::Writable, s));
    // Copy and Cut carry no tag here, so the difference comes from their actions: copying needs
    // only a selection, cutting needs a writable one.
    EXPECT_TRUE(enabled(MenuAction::Copy, MenuTag::None, s));
    EXPECT_FALSE(enabled(MenuAction::Cut, MenuTag::None, s));
}

TEST(MenuState, EditItemsPreferTheTextThenTheEvents)
{
    struct Case {
        const char* name;
        UiState state;
        bool undo, redo, cut, copy, paste;
    };
    UiState text;
    text.textFocused = text.mainTextFocused = true;
    // Copied while only the two focus flags are set, so this state and textAndEvent each add their
    // own reasons without mixing them.
    UiState textWithHistory = text;
    textWithHistory.textCanUndo = true;
    textWithHistory.textHasSelection = true;
    UiState textAndEvent = text;
    textAndEvent.hasSelectedEvent = true;
    textAndEvent.selectedWritable = true;
    textAndEvent.canUndo = true;
    // Keeps the undo step and the writable event and adds events to the clipboard, so all that
    // turns these items off is the sheet.
    UiState sheet = textAndEvent;
    sheet.textFocused = sheet.mainTextFocused = false;
    sheet.mainSheet = true;
    sheet.clipboardHasEvents = true;
    UiState settingsInFront;
    // Another window is in front, yet a ready bulk undo still enables Undo on its own.
    settingsInFront.mainKey = false;
    settingsInFront.bulkUndoReady = true;
    UiState events;
    events.canRedo = true;
    events.clipboardHasEvents = true;
    UiState filledField = events;
    filledField.textFocused = true;
    filledField.textEmpty = false;
    // An empty focused field enables Paste even though the clipboard holds no events. In the last
    // case the field has no history of its own, so Redo still comes from canRedo.
    const QList<Case> cases{
        {"empty field", text, false, false, false, false, true},
        {"field with history", textWithHistory, true, false, true, true, true},
        // With nothing for the text, the events answer.
        {"field and event", textAndEvent, true, false, true, true, true},
        {"sheet", sheet, false, false, false, false, false},
        {"bulk undo from settings", settingsInFront, true, false, false, false, false},
        {"events on the clipboard", events, false, true, false, false, true},
        {"text in the field", filledField, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(enabled(MenuAction::Undo, MenuTag::None, c.state), c.undo) << c.name;
        EXPECT_EQ(enabled(MenuAction::Redo, MenuTag::None, c.state), c.redo) << c.name;
        EXPECT_EQ(enabled(MenuAction::Cut, MenuTag::None, c.state), c.cut) << c.name;
        EXPECT_EQ(enabled(MenuAction::Copy, MenuTag::None, c.state), c.copy) << c.name;
        EXPECT_EQ(enabled(MenuAction::Paste, MenuTag::None, c.state), c.paste) << c.name;
    }
    // Paste is enabled in both states, so only pastesEvent() tells where the paste would go.
    EXPECT_TRUE(events.pastesEvent());
    EXPECT_FALSE(filledField.pastesEvent()) << "text in the field takes the paste";
}

TEST(MenuState, TitlesFollowTheState)
{
    UiState s;
    EXPECT_FALSE(MenuState::look(entry(MenuAction::ToggleShowsHidden), s).title);
    s.hiddenCount = 3;
    s.showsHidden = true;
    const MenuState::Look hidden = MenuState::look(entry(MenuAction::ToggleShowsHidden), s);
    // The placeholder stays in the title and the number travels separately in count, so whoever
    // draws the menu has to put the 3 in.
    EXPECT_EQ(hidden.title, QStringLiteral("非表示の予定も表示（%@件）"));
    EXPECT_EQ(hidden.count, 3);
    EXPECT_EQ(hidden.checked, true);

    // The title names what a click would do, not the present state: it offers to hide the sidebar
    // while it is visible and to show it once it is hidden.
    EXPECT_EQ(MenuState::look(entry(MenuAction::ToggleSidebar), s).title, QStringLiteral("サイドバーを非表示"));
    s.sidebarHidden = true;
    EXPECT_EQ(MenuState::look(entry(MenuAction::ToggleSidebar), s).title, QStringLiteral("サイドバーを表示"));
    EXPECT_EQ(MenuState::look(entry(MenuAction::ToggleTasksPanel), s).title, QStringLiteral("タスクを非表示"));
    s.tasksCollapsed = true;
    EXPECT_EQ(MenuState::look(entry(MenuAction::ToggleTasksPanel), s).title, QStringLiteral("タスクを表示"));
    s.mainSheet = true;
    // A sheet on the main window blocks changes to that window's layout, but the mini window can
    // still be toggled.
    EXPECT_FALSE(MenuState::look(entry(MenuAction::ToggleSidebar), s).enabled);
    EXPECT_TRUE(MenuState::look(entry(MenuAction::ToggleMini), s).enabled);
}

TEST(MenuState, SelectAllNeedsShownEvents)
{
    UiState s;
    // The default state has no shown events, so there is nothing to select. A sheet refuses again
    // below even with ten events shown.
    EXPECT_FALSE(enabled(MenuAction::SelectAll, MenuTag::None, s));
    s.shownEvents = 10;
    EXPECT_TRUE(enabled(MenuAction::SelectAll, MenuTag::None, s));
    s.mainSheet = true;
    EXPECT_FALSE(enabled(MenuAction::SelectAll, MenuTag::None, s));
}

} // namespace
