/*
 * Works out how a menu item looks purely from a snapshot of the app's state, keeping nothing
 * between calls. look has its own rules for the editing and show/hide items, and those ignore the
 * entry's tag and inert flag. Every other action falls to the default case, where inert disables
 * it and tagAllows decides the rest.
 */
#include "shell/MenuState.h"

bool MenuState::tagAllows(MenuTag tag, const UiState& s)
{
    switch (tag) {
    case MenuTag::None:
        return true;
    case MenuTag::NoSheet:
        // Without a calendar window there is nothing for a sheet to cover, so this tag allows the
        // item, while Free and the stricter tags refuse it.
        return !s.mainExists || !s.mainSheet;
    case MenuTag::Free:
        return s.mainIsFree();
    case MenuTag::Event:
        return s.mainIsFree() && s.hasSelectedEvent;
    case MenuTag::Writable:
        return s.mainIsFree() && s.hasSelectedEvent && s.selectedWritable;
    }
    return true;
}

MenuState::Look MenuState::look(const MenuEntry& entry, const UiState& s)
{
    Look look;
    const bool noSheet = tagAllows(MenuTag::NoSheet, s);
    switch (entry.action) {
    case MenuAction::Undo:
        // Text undo and a ready set undo work without the calendar window being active; only the
        // calendar's own history needs that.
        look.enabled = s.textCanUndo || s.bulkUndoReady || (s.mainActive() && s.canUndo);
        break;
    case MenuAction::Redo:
        look.enabled = s.textCanRedo || (s.mainActive() && s.canRedo);
        break;
    case MenuAction::Cut:
        look.enabled = s.textHasSelection || (s.mainActive() && s.hasSelectedEvent && s.selectedWritable);
        break;
    case MenuAction::Copy:
        look.enabled = s.textHasSelection || (s.mainActive() && s.hasSelectedEvent);
        break;
    case MenuAction::Paste:
        look.enabled = s.pastesEvent() || s.textFocused;
        break;
    case MenuAction::SelectAll:
        // A focused field selects its own text.
        look.enabled = s.textFocused || (s.mainIsFree() && s.shownEvents > 0);
        break;
    case MenuAction::ToggleShowsHidden:
        look.enabled = noSheet;
        look.checked = s.showsHidden;
        // With a count of 0 the title stays unset, which keeps the item's own.
        if (s.hiddenCount > 0) {
            look.title = QStringLiteral("非表示の予定も表示（%@件）");
            look.count = s.hiddenCount;
        }
        break;
    case MenuAction::ToggleSidebar:
        look.enabled = noSheet;
        // The title names what choosing the item will do, not the present state.
        look.title = s.sidebarHidden ? QStringLiteral("サイドバーを表示") : QStringLiteral("サイドバーを非表示");
        break;
    case MenuAction::ToggleTasksPanel:
        look.enabled = noSheet;
        look.title = s.tasksCollapsed ? QStringLiteral("タスクを表示") : QStringLiteral("タスクを非表示");
        break;
    // No enabling rule here: the item stays enabled even under a sheet.
    case MenuAction::ToggleMini:
        look.title = s.miniShown ? QStringLiteral("ミニウインドウを非表示") : QStringLiteral("ミニウインドウを表示");
        break;
    default:
        look.enabled = !entry.inert && tagAllows(entry.tag, s);
        break;
    }
    return look;
}
