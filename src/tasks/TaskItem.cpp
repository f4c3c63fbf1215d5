/*
 * Makes changed copies of a task, keeping the time flag in step with the due date.
 */
#include "tasks/TaskItem.h"

#include "core/AppCalendar.h"

TaskItem TaskItem::with(const Edit& edit) const
{
    TaskItem out = *this;
    if (edit.title)
        out.title = *edit.title;
    if (edit.listID)
        out.listID = *edit.listID;
    if (edit.notes)
        out.notes = *edit.notes;
    if (edit.due)
        out.due = *edit.due;
    // Reads the merged due, so it must follow that step: clearing due drops the flag even if the
    // edit sets it.
    out.dueHasTime = out.due.has_value() && edit.dueHasTime.value_or(dueHasTime);
    return out;
}

TaskItem TaskItem::movingDue(std::optional<Instant> day, const AppCalendar& calendar) const
{
    TaskItem out = *this;
    if (!day) {
        out.due.reset();
        out.dueHasTime = false;
        return out;
    }
    if (!dueHasTime || !due) {
        out.due = calendar.startOfDay(*day);
        return out;
    }
    const DateParts old = calendar.parts(*due);
    // Seconds are dropped: 14:30:45 becomes 14:30:00 on the new day.
    out.due = calendar.atTime(*day, old.hour, old.minute, 0);
    out.dueHasTime = true;
    return out;
}
