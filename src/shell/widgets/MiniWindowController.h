#pragma once

#include "settings/HotKeyChoice.h"
#include "shell/MiniToggleGate.h"
#include "shell/widgets/DayIcon.h"
#include "shell/widgets/MiniWindow.h"

#include <QKeyCombination>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class AppModel;
class GlobalKey;
class HotKeyRegistrar;
class MiniHandOver;
class TasksModel;
class TrayIcon;
class QWidget;

/// Owns the mini window and what opens it: the tray's date item, the global key of the preferences, and the
/// app's day icon. It follows the per-computer preferences (tray item on or off, which key), shows and hides the
/// window, and hands over to the calendar window when the model asks for a sheet, since sheets open there only.
/// In automation mode there is no tray item and no global key, and the window opens far off screen.
class MiniWindowController : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> mainIsVisible;
        /// Brings the calendar window forward (restoring it when minimised).
        std::function<void()> openMain;
        /// Milliseconds of a steady clock; the real one when not given.
        MiniToggleGate::Clock clock;
        /// Take and let go of the global key; the desktop's X11 key grab when not given.
        std::function<bool(QKeyCombination)> grabKey;
        std::function<void()> releaseKey;
        /// Whether the desktop has a tray now; the desktop's own answer when not given.
        std::function<bool()> trayAvailable;
    };

    MiniWindowController(AppModel& model, TasksModel* tasks, Hooks hooks, bool automation, QObject* parent = nullptr);
    ~MiniWindowController() override;

    /// Brings the tray item and the global key in line with the preferences.
    void apply();
    /// Redraws the day in the tray item and the app's icon when the day changed, or always with `force`.
    void refreshIcons(bool force);
    /// Hides the shown window, or shows the hidden one (unless it was hidden in the last 0.25 s).
    void toggle();
    /// Builds the window when needed, places it and shows it with the input focused.
    void show();
    /// Hides the window when it is shown.
    void close();
    /// Ctrl+9 toggles the mini window while `host` is the active window.
    void installToggleKey(QWidget& host);

    bool isShown() const;
    bool isKey() const;
    MiniWindow* window() const { return m_window; }
    TrayIcon* tray() const { return m_tray; }
    HotKeyRegistrar* hotKeys() const { return m_registrar; }
    const DayIcon& dayIcon() const { return m_dayIcon; }
    /// The month and day the app's icon shows; 0 before the first refresh.
    int iconMonth() const { return m_iconMonth; }
    int iconDay() const { return m_iconDay; }

private:
    void build();
    QRect placement() const;
    /// Puts the item into the tray when the preferences want one and the desktop has a tray by now.
    void addTrayWhenThere();

    AppModel& m_model;
    QPointer<TasksModel> m_tasks;
    Hooks m_hooks;
    bool m_automation;
    MiniToggleGate m_gate;
    DayIcon m_dayIcon;
    int m_iconMonth = 0;
    int m_iconDay = 0;
    QPointer<MiniWindow> m_window;
    TrayIcon* m_tray = nullptr;
    GlobalKey* m_key = nullptr;
    HotKeyRegistrar* m_registrar = nullptr;
    MiniHandOver* m_handOver = nullptr;
    /// The preferences last applied: tray item on, key.
    std::optional<std::pair<bool, HotKeyChoice>> m_applied;
};
