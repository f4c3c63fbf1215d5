#pragma once

#include "settings/SettingsRoute.h"

#include <QWidget>
#include <functional>
#include <optional>

class AppModel;
class PrefsStore;
class SettingsNav;
class SettingsView;
class TasksModel;

/// The settings window: made on the first request, then only hidden and shown again. Its frame is kept in the
/// preferences store under "PlennaSettings" unless `keepsFrame` is off (automation runs).
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 860;
    static constexpr int kHeight = 680;

    SettingsWindow(
        AppModel& model, TasksModel* tasks, SettingsNav& nav, PrefsStore* frameStore, QWidget* parent = nullptr);

    SettingsView* view() const { return m_view; }

    /// What every request for the window does: applies the route (none keeps the place), making a new set when
    /// the route asks for one.
    static void
    applyRoute(AppModel& model, TasksModel* tasks, SettingsNav& nav, const std::optional<SettingsRoute>& route);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void saveFrame();

    SettingsView* m_view;
    PrefsStore* m_frameStore;
};
