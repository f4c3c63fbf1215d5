/*
 * Turns each write into a line of text and answers it by calling the reply before the method
 * returns, so no event loop is needed. All writes pass through one private gate that logs the line
 * and decides between failure and success; only on success does the method build its own answer.
 */
#pragma once

#include "tasks/TaskWriter.h"

#include <QStringList>

#include <optional>

/// A task writer that answers at once as a store would and records each write as a line; `failAt` makes the
/// write with that index (from 0) fail.
class RecordingWriter : public TaskWriter {
public:
    QStringList log;
    // Compared with the log's length, so refused writes count too. With 1, the first write
    // succeeds, the second fails and the third succeeds again; clearing `log` restarts the count.
    std::optional<int> failAt;
    int recreated = 0;

    void setCompleted(const TaskItem& task, bool done, TaskReply<TaskDone> reply) override
    {
        if (refuse(QStringLiteral("%1 %2").arg(done ? QStringLiteral("complete") : QStringLiteral("reopen"), task.id),
                   reply))
            return;
        reply(TaskDone{});
    }
    void update(const TaskItem& current, const TaskItem& wanted, TaskReply<TaskItem> reply) override
    {
        if (refuse(QStringLiteral("update %1 %2").arg(current.id, wanted.title), reply))
            return;
        // The task stays in its current list even if `wanted` names another, since changing lists
        // is a separate write.
        reply(wanted.with({.listID = current.listID}));
    }
    void move(const TaskItem& task, const QString& listID, TaskReply<TaskItem> reply) override
    {
        if (refuse(QStringLiteral("move %1 %2").arg(task.id, listID), reply))
            return;
        reply(task.with({.listID = listID}));
    }
    void remove(const TaskItem& task, TaskReply<TaskDone> reply) override
    {
        if (refuse(QStringLiteral("remove %1").arg(task.id), reply))
            return;
        reply(TaskDone{});
    }
    void recreate(const TaskItem& task, TaskReply<TaskItem> reply) override
    {
        if (refuse(QStringLiteral("recreate %1").arg(task.id), reply))
            return;
        TaskItem copy = task;
        // The counter is shared by all tasks and skips refused calls: recreating "a" and then "b"
        // gives "a-1" and "b-2".
        copy.id = QStringLiteral("%1-%2").arg(task.id).arg(++recreated);
        reply(copy);
    }
    QString listName(const QString& listID) const override
    {
        return listID == QLatin1String("l2") ? QStringLiteral("買い物") : QStringLiteral("仕事");
    }

private:
    // True means the reply has already been called with an error, so the caller must return
    // without answering again.
    template <typename T> bool refuse(const QString& line, const TaskReply<T>& reply)
    {
        // Read before the line is appended, while the log's size is still this write's index.
        const bool fail = failAt && *failAt == log.size();
        log << line;
        if (fail)
            reply(TaskError::of(TaskError::Kind::ListNotFound));
        return fail;
    }
};
