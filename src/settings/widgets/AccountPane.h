#pragma once

#include "settings/widgets/SettingsPane.h"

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

    /// Shows or removes the task column's status row.
    void refresh();

private:
    Permissions& m_permissions;
    TasksModel* m_tasks;
    QVBoxLayout* m_status;
};
