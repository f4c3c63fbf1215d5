/*
 * Wraps all given lists in one untitled section for display.
 */
#include "tasks/TaskListSection.h"

QList<TaskListSection> TaskListSection::make(const QList<TaskList>& lists)
{
    return {TaskListSection{QStringLiteral("all"), std::nullopt, lists}};
}
