#pragma once

#include "tasks/TaskList.h"

#include <QList>
#include <QString>
#include <optional>

/// A group of task lists as the list pickers show them.
struct TaskListSection {
    QString id;
    std::optional<QString> title;
    QList<TaskList> lists;

    /// One section "all" without a title holding every list in the given order.
    static QList<TaskListSection> make(const QList<TaskList>& lists);

    bool operator==(const TaskListSection&) const = default;
};
