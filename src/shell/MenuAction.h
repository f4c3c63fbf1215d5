#pragma once

/// What a main-menu item does. The shell's menu bar binds each one to its command.
enum class MenuAction {
    None,
    // File
    NewEvent,
    NewTask,
    FocusInput,
    NewFromTemplate,
    ManageTemplates,
    MakeTemplate,
    ShowMainWindow,
    Close,
    Print,
    ExportSettings,
    ImportSettings,
    // Edit
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    SelectAll,
    CopyDayText,
    CopyWeekText,
    OpenEvent,
    DuplicateEvent,
    DuplicateAsTask,
    DeleteEvent,
    HideEvent,
    NudgeNextDay,
    NudgePrevDay,
    NudgeLater,
    NudgeEarlier,
    EndLater,
    EndEarlier,
    FocusSearch,
    // View
    ShowDay,
    ShowWeek,
    ShowMonth,
    ShowQuarter,
    ShowYear,
    ShowList,
    PrevRange,
    NextRange,
    GoToday,
    GoToDate,
    PrevOccurrence,
    NextOccurrence,
    ToggleShowsHidden,
    ToggleSidebar,
    ToggleTasksPanel,
    TextBigger,
    TextSmaller,
    RefreshAll,
    ToggleFullScreen,
    // Sets
    SelectSet,
    // Window
    Minimize,
    ToggleMini,
    // Help
    ShowShortcuts,
};

/// When a tagged item may run: "noSheet" while no sheet covers the calendar window, "free" while the window is
/// free for keys, "event" with a selected event as well, "writable" when that event's calendar takes changes.
enum class MenuTag { None, NoSheet, Free, Event, Writable };
