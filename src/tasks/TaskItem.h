#pragma once

#include "core/Instant.h"

#include <QString>
#include <optional>

class AppCalendar;

/// One open task of a task list. A task without a time has its due date at the start of its day;
/// a task without a due date never has `dueHasTime` set.
struct TaskItem {
    /// The fields that with() replaces: an absent member keeps the field. For notes and due a present value
    /// may itself be empty, which clears the field.
    struct Edit {
        std::optional<QString> title = {};
        std::optional<std::optional<QString>> notes = {};
        std::optional<std::optional<Instant>> due = {};
        std::optional<bool> dueHasTime = {};
        std::optional<QString> listID = {};
    };

    QString id = {};
    QString listID = {};
    QString title = {};
    std::optional<QString> notes = {};
    std::optional<Instant> due = {};
    std::optional<QString> parentID = {};
    /// Sort key within the list, compared as plain text.
    QString position = {};
    bool dueHasTime = false;

    /// An edited copy; id, parent and position are kept. A copy without due has no time flag.
    TaskItem with(const Edit& edit) const;
    /// A copy due on the day of `day` (none: without due). A timed task keeps its hour and minute; a wall
    /// time that the clock skips that day becomes the next one that exists.
    TaskItem movingDue(std::optional<Instant> day, const AppCalendar& calendar) const;

    bool operator==(const TaskItem&) const = default;
};
