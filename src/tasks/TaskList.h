#pragma once

#include "tasks/TaskItem.h"

#include <QList>
#include <QString>

/// One task list of the store with its open tasks in position order.
struct TaskList {
    QString id = {};
    QString title = {};
    QList<TaskItem> tasks = {};
    /// The list comes from the desktop's task store (not the demo content).
    bool fromReminders = false;

    bool operator==(const TaskList&) const = default;
};
