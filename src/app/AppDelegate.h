#pragma once

#include "core/Instant.h"
#include "model/FlashTimer.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class AppModel;
class AppearanceController;
class EventSource;
class MainWindow;
class MenuHost;
class ShellLife;
class QWidget;
class SettingsNav;
class SettingsWindow;
class TasksModel;
struct SettingsRoute;

/// Starts the app and owns what it creates for the life of the process: the event source, the application
/// model and the calendar window, and the minute tick. In automation mode (PLENNA_SNAPSHOT present) it runs
/// over the demo data with the fixed demo clock, keeps the window off screen and, after the first load, runs
/// the scripted scene and its capture.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    AppDelegate();
    ~AppDelegate() override;

    /// Before the application object exists: automation mode renders on the offscreen platform unless
    /// PLENNA_FRONT is "1" or a platform was chosen with QT_QPA_PLATFORM.
    static void choosePlatform();
    /// PLENNA_REAL is "1" in automation mode: the system store and the real clock.
    static bool usesRealData();

    /// The launch sequence: source, model, window, tick; then, on the next turn of the event loop, the first
    /// full load and (in automation mode) the scene.
    void launch();

    AppModel* model() const { return m_model.get(); }
    MainWindow* window() const { return m_window.get(); }
    /// Brings a window forward; in automation mode (unless PLENNA_FRONT is "1") it goes far off screen
    /// without taking the focus.
    static void present(QWidget* window);
    /// The tick (every minute, and on a new day, a clock or zone change and waking): empties the date-text cache and
    /// lets the model check for a new day (a new day reloads the events; otherwise the views that show the time
    /// redraw).
    void tick();

    /// Applies the route (none keeps the window's place) and brings the settings window forward, making it on the
    /// first request.
    void showSettings(const std::optional<SettingsRoute>& route);
    /// Restores the calendar window when minimised and brings it forward.
    void showMainWindow();
    /// Another start of Plenna handed over its arguments: show the window unless it was a start at login.
    void reopen(const QStringList& arguments);
    /// Reloads the events and the tasks.
    void refreshAll();
    MenuHost* menus() const { return m_menus.get(); }

private:
    void start();
    /// The task model over the desktop's task lists, or over the demo tasks in automation mode.
    void makeTasks(bool demo, const std::function<Instant()>& clock);
    /// The mini window's controller, with Ctrl+9 on the calendar window.
    void installMini(bool automation);

    std::shared_ptr<EventSource> m_source;
    std::unique_ptr<AppModel> m_model;
    /// The task model; the app model refers to it weakly as its task writer.
    std::shared_ptr<TasksModel> m_tasks;
    FlashTimer m_taskFlashTimer;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<AppearanceController> m_appearance;
    std::unique_ptr<SettingsNav> m_settingsNav;
    std::unique_ptr<SettingsWindow> m_settingsWindow;
    std::unique_ptr<MenuHost> m_menus;
    std::unique_ptr<ShellLife> m_life;
    bool m_offerOnboarding = false;
};
