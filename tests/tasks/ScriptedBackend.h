/*
 * Queues every backend call together with its reply instead of answering it, so a test can look at
 * what was asked and then decide when and how it ends. Calls leave the queue either one at a time
 * by index or all together in order of arrival, and a reply runs inside the answering function.
 */
#pragma once

#include "tasks/TasksBackend.h"

#include <QCoreApplication>
#include <QList>

#include <functional>
#include <variant>

/// A task backend whose calls wait until the test answers them, in any order the test chooses.
class ScriptedBackend : public TasksBackend {
public:
    struct Call {
        QString op;
        TaskItem task;
        QString listID;
        // Holds the reply type of the method that was called: the lists for `lists`, TaskDone for
        // completing, reopening and removing, TaskItem for inserting, updating and moving.
        std::variant<TaskReply<QList<TaskList>>, TaskReply<TaskDone>, TaskReply<TaskItem>> reply;
    };

    QList<Call> calls;

    void lists(TaskReply<QList<TaskList>> reply) override { calls.append({QStringLiteral("lists"), {}, {}, reply}); }
    void setCompleted(const TaskItem& task, bool done, TaskReply<TaskDone> reply) override
    {
        calls.append({done ? QStringLiteral("complete") : QStringLiteral("reopen"), task, {}, reply});
    }
    void insert(const QString& title,
                const std::optional<QString>& notes,
                std::optional<Instant> due,
                bool dueHasTime,
                const QString& listID,
                TaskReply<TaskItem> reply) override
    {
        // The id is left empty because the task has none before it is stored; answerAll() makes
        // one up.
        calls.append({QStringLiteral("insert"), {{}, listID, title, notes, due, {}, {}, dueHasTime}, listID, reply});
    }
    void remove(const TaskItem& task, TaskReply<TaskDone> reply) override
    {
        calls.append({QStringLiteral("remove"), task, {}, reply});
    }
    void update(const TaskItem& task,
                const QString& title,
                const std::optional<QString>& notes,
                std::optional<Instant> due,
                bool dueHasTime,
                TaskReply<TaskItem> reply) override
    {
        // Records the task with the new values already merged in, so that it can be sent back
        // unchanged as the successful answer.
        calls.append({QStringLiteral("update"),
                      task.with({.title = title, .notes = notes, .due = due, .dueHasTime = dueHasTime}),
                      {},
                      reply});
    }
    void move(const TaskItem& task, const QString& listID, TaskReply<TaskItem> reply) override
    {
        calls.append({QStringLiteral("move"), task, listID, reply});
    }

    /// Answers the call at `index` (and forgets it).
    template <typename T> void answer(qsizetype index, TaskResult<T> result)
    {
        // Taken out before the reply runs, so a reply may issue new calls without disturbing this
        // one. Later calls move down: after answering 0, the former call 1 is at 0. `T` must match
        // the stored reply, or std::get throws.
        Call call = calls.takeAt(index);
        std::get<TaskReply<T>>(call.reply)(std::move(result));
    }
    /// Answers every call in order as a store that accepts everything would: the lists given, the task as sent.
    void answerAll(const QList<TaskList>& lists = {})
    {
        // Checked afresh each round, so calls that a reply issues are answered in the same run.
        while (!calls.isEmpty()) {
            Call call = calls.takeFirst();
            if (auto* r = std::get_if<TaskReply<QList<TaskList>>>(&call.reply))
                (*r)(lists);
            else if (auto* d = std::get_if<TaskReply<TaskDone>>(&call.reply))
                (*d)(TaskDone{});
            else {
                TaskItem t = call.task;
                // An insert titled "milk" comes back with the id "new-milk"; two inserts with the
                // same title get the same id.
                if (call.op == QLatin1String("insert"))
                    t.id = QStringLiteral("new-") + t.title;
                // The recorded task still names its old list, so the target is filled in here.
                if (call.op == QLatin1String("move"))
                    t.listID = call.listID;
                std::get<TaskReply<TaskItem>>(call.reply)(t);
            }
        }
    }
};

/// Lets queued answers arrive.
inline void settle()
{
    // Handling one event may queue another, so several passes let short chains finish. No pass
    // waits for events that are yet to come.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}
