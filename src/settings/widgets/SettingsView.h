#pragma once

#include "settings/SettingsTab.h"

#include <QHash>
#include <QWidget>
#include <functional>

class AppModel;
class Permissions;
class QVBoxLayout;
class SettingsNav;
class SettingsTabButton;
class TasksModel;

/// The settings window's content: the tab bar over the pane of the navigation's tab. Keeps no state of its
/// own; the pane is made anew when the tab changes, so a pane's transient lines go with it.
class SettingsView : public QWidget {
    Q_OBJECT
public:
    SettingsView(AppModel& model, TasksModel* tasks, SettingsNav& nav, QWidget* parent = nullptr);

    /// At least 780 × scale wide and 700 high.
    QSize minimumSizeHint() const override;
    QWidget* pane() const { return m_pane; }
    SettingsTabButton* tabButton(SettingsTab tab) const { return m_buttons.value(tab); }
    /// The tab whose pane is shown: the navigation's, or the first tab when that one has no pane yet.
    SettingsTab shownTab() const;

private:
    void rebuild();
    void showPane();

    AppModel& m_model;
    TasksModel* m_tasks;
    SettingsNav& m_nav;
    QVBoxLayout* m_layout;
    QWidget* m_bar = nullptr;
    QHash<SettingsTab, SettingsTabButton*> m_buttons;
    QWidget* m_pane = nullptr;
    std::function<void()> m_refresh;
    double m_scale = 0;
};
