/*
 * Clamps a task's due day to today or later for display and compares a drop with that shown day,
 * so an overdue task dropped on today keeps its old due date.
 */
#include "tasks/TaskDrop.h"

#include <algorithm>

Instant TaskDrop::shownDay(const TaskItem& task, Instant now, const AppCalendar& calendar)
{
    const Instant today = calendar.startOfDay(now);
    return task.due ? std::max(calendar.startOfDay(*task.due), today) : today;
}

std::optional<Instant>
TaskDrop::newDue(const TaskItem& task, std::optional<Instant> dropped, Instant now, const AppCalendar& calendar)
{
    if (!dropped)
        return std::nullopt;
    const Instant day = calendar.startOfDay(*dropped);
    if (day == shownDay(task, now, calendar))
        return std::nullopt;
    return day;
}
