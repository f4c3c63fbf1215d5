#pragma once

#include "core/Instant.h"

#include <QString>
#include <optional>

/// One open task of a task list. A task without a time has its due date at the start of its day;
/// a task without a due date never has `dueHasTime` set.
struct TaskItem {
    QString id;
    QString listID;
    QString title;
    std::optional<QString> notes;
    std::optional<Instant> due;
    std::optional<QString> parentID;
    /// Sort key within the list, compared as plain text.
    QString position;
    bool dueHasTime = false;

    bool operator==(const TaskItem&) const = default;
};
