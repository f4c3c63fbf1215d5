#pragma once

#include "settings/widgets/SettingsPane.h"

#include <QTimer>

class AppModel;
class Permissions;
class QVBoxLayout;
class TasksModel;

/// The permissions tab: what the app may read of the calendar and task stores, what to do about a missing
/// permission, and, once reminders may be read, how the task column's loading went.
class AccountPane : public SettingsPane {
    Q_OBJECT
public:
    /// `tasks` may be null (no task model): the status row is then never shown.
    AccountPane(Permissions& permissions, TasksModel* tasks, QWidget* parent = nullptr);

    void refresh();

    /// "許可されています" and the other state marks.
    static QString stateText(int state);

private:
    QWidget* section(int kind);

    Permissions& m_permissions;
    TasksModel* m_tasks;
    QVBoxLayout* m_calendars;
    QVBoxLayout* m_reminders;
    QVBoxLayout* m_status;
    QTimer m_poll;
};
