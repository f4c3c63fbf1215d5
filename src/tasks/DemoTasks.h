#pragma once

#include "tasks/TasksBackend.h"

/// Fixed demo task lists for automation mode. Writes answer as a store would but keep nothing, so the next
/// load shows the demo content unchanged. PLENNA_DEMO_REMINDERS=1 (read at each load) adds two empty lists
/// marked as coming from the desktop's task store.
class DemoTasks : public TasksBackend {
public:
    void lists(TaskReply<QList<TaskList>> reply) override;
    void setCompleted(const TaskItem& task, bool done, TaskReply<TaskDone> reply) override;
    void insert(const QString& title,
                const std::optional<QString>& notes,
                std::optional<Instant> due,
                bool dueHasTime,
                const QString& listID,
                TaskReply<TaskItem> reply) override;
    void remove(const TaskItem& task, TaskReply<TaskDone> reply) override;
    void update(const TaskItem& task,
                const QString& title,
                const std::optional<QString>& notes,
                std::optional<Instant> due,
                bool dueHasTime,
                TaskReply<TaskItem> reply) override;
    void move(const TaskItem& task, const QString& listID, TaskReply<TaskItem> reply) override;

    /// The demo content as a load returns it now.
    static QList<TaskList> content();
};
