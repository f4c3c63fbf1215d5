#pragma once

#include "shell/MenuAction.h"
#include "shell/MenuTable.h"

#include <QObject>
#include <functional>
#include <memory>

class AppModel;
class MainKeyFilter;
class MainMenu;
class MainWindow;
class QWidget;
class ShortcutsWindow;
class TasksModel;

/// The main menu with what the app itself does for it: bringing the calendar window forward, the shortcuts
/// window, printing, the settings transfer, reloading; and the calendar window's plain keys.
class MenuHost : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> showMainWindow;
        std::function<void()> refreshAll;
    };
    MenuHost(AppModel& model, TasksModel* tasks, MainWindow& window, bool automation, Hooks hooks);
    ~MenuHost() override;

    /// Commands that have not been built yet stay out of the menu.
    static MenuTable::Landed landed();

    MainMenu& menu() const { return *m_menu; }
    /// Gives another window of the app the Edit menu's undo, redo and close keys (the menu bar is the calendar
    /// window's): with the settings window in front, Ctrl+Z puts back a change of a set's calendars.
    static void adoptWindow(QWidget& window, AppModel& model, QWidget* main);
    /// Makes (once), fills and brings forward the shortcuts window.
    ShortcutsWindow& showShortcuts();

private:
    bool perform(MenuAction action, int index);

    AppModel& m_model;
    MainWindow& m_window;
    Hooks m_hooks;
    MainMenu* m_menu = nullptr;
    MainKeyFilter* m_keys = nullptr;
    std::unique_ptr<ShortcutsWindow> m_shortcuts;
};
