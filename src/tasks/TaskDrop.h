#pragma once

#include "core/AppCalendar.h"
#include "tasks/TaskItem.h"

#include <optional>

/// Where a dated task dragged to another day goes.
namespace TaskDrop {

/// The day a task is shown on: its due day from today on; an overdue task (or one without a due date) on
/// today.
Instant shownDay(const TaskItem& task, Instant now, const AppCalendar& calendar);
/// The day to give the task when it is dropped on `dropped`: none when it was dropped on no day or on the day
/// it is shown on already (nothing is written then), else the start of the dropped-on day.
std::optional<Instant>
newDue(const TaskItem& task, std::optional<Instant> dropped, Instant now, const AppCalendar& calendar);

} // namespace TaskDrop
