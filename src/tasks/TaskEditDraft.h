#pragma once

#include "core/AppCalendar.h"
#include "tasks/TaskItem.h"

#include <QString>

/// The values of the task edit form: one existing task's title, notes, due day with an optional time of day,
/// and list. Made from the task when the form opens; saving turns it into the edited task.
struct TaskEditDraft {
    QString title;
    QString notes;
    bool hasDue = false;
    /// The due day and time being edited; an untimed or undated task starts at 9:00 of its day (or of today).
    Instant due;
    bool hasTime = false;
    QString listID;

    static TaskEditDraft of(const TaskItem& task, Instant now, const AppCalendar& calendar);

    /// A title that is not blank once spaces and tabs are trimmed.
    bool canSave() const;
    /// The time switch shows on only with a due day; switching it on takes a due day too, off keeps the day.
    bool timeShown() const { return hasDue && hasTime; }
    void setTimeShown(bool on);
    /// A due day before today.
    bool overdue(Instant now, const AppCalendar& calendar) const;
    /// `opened` with the title trimmed, the notes (none when empty), the due date (second 0 when timed, the
    /// start of the day otherwise, none without a due day) and the time flag; its list stays `opened`'s.
    TaskItem edited(const TaskItem& opened, const AppCalendar& calendar) const;
};
