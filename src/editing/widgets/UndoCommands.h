#pragma once

class AppModel;
class QWidget;

/// The menu's undo and redo: a focused text field undoes its own typing first; otherwise the set-membership
/// undo of the settings window or a popover, then the app's history while the calendar window is in front.
class UndoCommands {
public:
    static void undoSmart(AppModel& model, QWidget* mainWindow);
    static void redoSmart(AppModel& model, QWidget* mainWindow);
};
