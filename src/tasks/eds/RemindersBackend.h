#pragma once

#include "tasks/TasksBackend.h"

#include <QObject>

#include <functional>
#include <memory>

/// The task backend over the desktop's task store: every enabled task list of Evolution Data Server is a
/// task list, every VTODO that is not completed one of its tasks.
///
/// Each list is mirrored in process, like the event source's calendars: a live view delivers every change
/// after the first read, so lists() answers from memory. Writes go through the list's client after the
/// checks that the store does not make (the list is there and writable, the task is still stored), and the
/// mirror takes the written task from the store at once, so the next load shows it.
///
/// Task ids are the VTODO's UID. A move between lists creates the task in the target with the same UID and
/// then removes it from the source, so the id survives the move. A UID may occur in more than one list (a
/// copy made elsewhere): every operation looks in the task's own list first.
///
/// Store changes (view signals, task lists added or removed) are coalesced into one storeChanged() 0.3 s after
/// the last one, at most 2 s after the first one of a burst. Store work runs on the main thread; the answers come from
/// the event loop.
class RemindersBackend : public QObject, public TasksBackend {
    Q_OBJECT
public:
    using Clock = std::function<Instant()>;

    explicit RemindersBackend(Clock clock = {}, QObject* parent = nullptr);
    ~RemindersBackend() override;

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

Q_SIGNALS:
    /// Something in the task store changed; emitted once, 0.3 s after the last change of a burst (at most 2 s
    /// after its first).
    void storeChanged();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
