#pragma once

#include "events/EventInfo.h"
#include "tasks/TaskItem.h"

#include <variant>

/// One thing shown on a day: an event or a task.
class DayItem {
public:
    static DayItem fromEvent(const EventInfo& event) { return DayItem(event); }
    static DayItem fromTask(const TaskItem& task) { return DayItem(task); }

    bool isTask() const { return std::holds_alternative<TaskItem>(m_value); }
    /// The event, or null for a task.
    const EventInfo* event() const { return std::get_if<EventInfo>(&m_value); }
    /// The task, or null for an event.
    const TaskItem* task() const { return std::get_if<TaskItem>(&m_value); }

    /// "e:" and the occurrence id, or "t:" and the task id.
    QString id() const;
    /// The event's title, or the translated "タスク: " directly followed by the task's title.
    QString title() const;

    bool operator==(const DayItem&) const = default;

private:
    explicit DayItem(const EventInfo& e) : m_value(e) {}
    explicit DayItem(const TaskItem& t) : m_value(t) {}
    std::variant<EventInfo, TaskItem> m_value;
};
