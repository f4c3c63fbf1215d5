#pragma once

#include "shell/MenuTable.h"

#include <optional>

/// What the menu's enabling reads of the app at one moment: the calendar window, the focused text, the
/// selection, the histories and the clipboard, and the layout preferences. The widget layer fills it in; the
/// rules over it are plain functions.
struct UiState {
    /// The calendar window exists.
    bool mainExists = true;
    /// It is the key window, or the app runs in automation mode.
    bool mainKey = true;
    /// A sheet covers it.
    bool mainSheet = false;
    /// One of its text fields is being edited.
    bool mainTextFocused = false;
    /// The go-to-date prompt is open.
    bool askingDate = false;

    /// The focused text of whatever window is in front.
    bool textFocused = false;
    bool textEmpty = true;
    bool textCanUndo = false;
    bool textCanRedo = false;
    bool textHasSelection = false;

    bool hasSelectedEvent = false;
    bool selectedWritable = false;
    int shownEvents = 0;
    bool canUndo = false;
    bool canRedo = false;
    /// A set change can be undone with the settings window or a popover in front.
    bool bulkUndoReady = false;
    /// The app's clipboard holds events and nothing was copied since.
    bool clipboardHasEvents = false;

    bool showsHidden = false;
    int hiddenCount = 0;
    bool sidebarHidden = false;
    bool tasksCollapsed = false;
    bool miniShown = false;

    /// The window is there, in front (or in automation mode) and without a sheet.
    bool mainActive() const { return mainExists && mainKey && !mainSheet; }
    /// Active, no text being edited and no date prompt: the calendar answers keys.
    bool mainIsFree() const { return mainActive() && !mainTextFocused && !askingDate; }
    /// Ctrl+V pastes events rather than text.
    bool pastesEvent() const { return mainActive() && clipboardHasEvents && (!textFocused || textEmpty); }
};

/// The rules that enable the menu's items and retitle four of them.
class MenuState {
public:
    struct Look {
        bool enabled = true;
        /// A title key other than the item's own, with its count (-1: none) in place of "%@".
        std::optional<QString> title;
        int count = -1;
        std::optional<bool> checked;
    };
    static Look look(const MenuEntry& entry, const UiState& state);
    static bool tagAllows(MenuTag tag, const UiState& state);
};
