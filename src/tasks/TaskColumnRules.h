#pragma once

#include "core/AppCalendar.h"
#include "core/Instant.h"
#include "tasks/TaskItem.h"
#include "tasks/TaskList.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

/// The rules of the task column that need no window: the order of a list's rows, a row's due line and what a
/// click does to the task selection.
class TaskColumnRules {
public:
    /// Parents by position, each followed by its children by position; then the tasks whose parent is not a
    /// parent of this list, in their given order. Every task occurs exactly once.
    static QList<TaskItem> ordered(const QList<TaskItem>& tasks);

    struct DueLine {
        QString text;
        /// Due before the start of today (a task due today is never late).
        bool late = false;
    };
    /// "今日", "明日" or the day label, with the time when the task has one, followed by "まで"; none without due.
    static std::optional<DueLine> dueLine(const TaskItem& task, Instant now, const AppCalendar& calendar);

    enum class Click { Plain, Toggle, Range };
    struct Selected {
        QSet<QString> ids;
        std::optional<QString> anchor;
        bool operator==(const Selected&) const = default;
    };
    /// The first day after `today` that is a Monday: seven days on when today is one.
    static Instant nextMonday(Instant today, const AppCalendar& calendar);
    /// The tasks a menu on `task` acts on together: the selected tasks, list after list, when the selection holds
    /// `task` and at least one other; else none.
    static QList<TaskItem> group(const TaskItem& task, const QSet<QString>& selected, const QList<TaskList>& lists);

    /// The selection after a click on `id`; `order` holds every shown row's id, top to bottom.
    static Selected click(const Selected& before, const QString& id, Click kind, const QStringList& order);
};
