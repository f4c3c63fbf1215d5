/*
 * Turns user actions on tasks into writer calls whose results the undo history can record. An
 * action composes its text, picks a PerTask that writes one task and answers the matching
 * TaskChange, and hands both to the host as an operation. op() runs that PerTask for a single
 * task, while many() chains it over a list through step(), which keeps the changes made so far.
 * save() builds its own chain of move and update. The operations hold the host by reference, so it
 * must outlive them, and they fetch the writer when they start, not when the action is called.
 */
#include "tasks/TaskActions.h"

#include "core/L.h"
#include "tasks/TaskWriter.h"

namespace TaskActions {

namespace {

using Writer = std::shared_ptr<TaskWriter>;
using Body = std::function<void(const Writer&, TaskReply<TaskChange>)>;

/// Passes a failure on, or answers the change made from the writer's answer.
template <typename T, typename Make> TaskReply<T> then(TaskReply<TaskChange> reply, Make make)
{
    // Adapts the reply type: the writer answers with a T, such as the stored task, and `make`
    // builds from it the change that can later be reversed.
    return [reply = std::move(reply), make = std::move(make)](TaskResult<T> r) {
        if (r.ok())
            reply(TaskChange(make(r.value())));
        else
            reply(r.error());
    };
}

/// The change as the undo runner takes it: it reads the writer when it starts.
TaskChangeOp op(TaskActionHost& host, Body body)
{
    return [&host, body = std::move(body)](TaskReply<TaskRun> reply) {
        const Writer writer = host.connectedTaskWriter();
        // The task store may have gone between composing the action and running it; the runner
        // then gets an error and records nothing.
        if (!writer) {
            reply(TaskError::of(TaskError::Kind::NotConnected));
            return;
        }
        // A single task either changes or fails, so the failure line stays empty here; only
        // batches and save() set it.
        body(writer, [reply](TaskResult<TaskChange> r) {
            if (r.ok())
                reply(TaskRun{r.value(), std::nullopt});
            else
                reply(r.error());
        });
    };
}

void completeOne(const Writer& writer, const TaskItem& task, TaskReply<TaskChange> reply)
{
    writer->setCompleted(task, true, then<TaskDone>(std::move(reply), [task](const TaskDone&) {
                             // The task is captured by value because the answer may come after the
                             // caller's reference has gone. The same holds for the other lambdas
                             // below.
                             return TaskChange::Completed{task, true};
                         }));
}

PerTask dueTo(std::optional<Instant> day, const AppCalendar& calendar)
{
    return [day, calendar](const Writer& writer, const TaskItem& task, TaskReply<TaskChange> reply) {
        // The calendar is copied into the lambda too. The change pairs the task as it was with the
        // task as the writer answered it, which is what a reversal needs to write the old values
        // back.
        writer->update(task, task.movingDue(day, calendar), then<TaskItem>(std::move(reply), [task](const TaskItem& r) {
                           return TaskChange::Edited{task, r};
                       }));
    };
}

void removeOne(const Writer& writer, const TaskItem& task, TaskReply<TaskChange> reply)
{
    writer->remove(task,
                   then<TaskDone>(std::move(reply), [task](const TaskDone&) { return TaskChange::Deleted{task}; }));
}

PerTask moveTo(const QString& listID)
{
    return [listID](const Writer& writer, const TaskItem& task, TaskReply<TaskChange> reply) {
        // The old list is noted before the move, since the task in the answer is the moved one. A
        // task going from l1 to l2 gives a change holding the task in l2 and "l1" as the way back.
        writer->move(task, listID, then<TaskItem>(std::move(reply), [from = task.listID](const TaskItem& r) {
                         return TaskChange::Moved{r, from};
                     }));
    };
}

QString listNameOf(const TaskActionHost& host, const QString& listID)
{
    // The name is looked up while the text is composed, before the operation runs; without a
    // writer it is empty and the operation itself reports the missing connection.
    const Writer writer = host.connectedTaskWriter();
    return writer ? writer->listName(listID) : QString();
}

void runOne(const QString& text, const TaskItem& task, PerTask perTask, TaskActionHost& host)
{
    host.runTaskChange(text, op(host, [task, perTask = std::move(perTask)](const Writer& w, TaskReply<TaskChange> r) {
                           perTask(w, task, std::move(r));
                       }));
}

void runMany(const QString& text, const QList<TaskItem>& tasks, PerTask perTask, TaskActionHost& host)
{
    // The selection is dropped before the writes start, so it stays cleared even if the batch
    // fails.
    host.clearTaskSelection();
    host.runTaskChange(text, many(tasks, std::move(perTask), host));
}

/// Writes tasks[i …] one after the other, after the changes already made.
void step(const Writer& writer,
          const QList<TaskItem>& tasks,
          qsizetype i,
          std::vector<TaskChange> made,
          const PerTask& perTask,
          TaskReply<TaskRun> reply)
{
    // Reached after the last task, and at once for an empty list, which therefore succeeds with an
    // empty batch.
    if (i == tasks.size()) {
        reply(TaskRun{TaskChange::Batch{std::move(made)}, std::nullopt});
        return;
    }
    // The next task starts only from the answer to this one, so writes never overlap and their
    // order is the list's. The lambda owns copies of all it needs because step() may have returned
    // by then; it is mutable so that it can move `made` onward.
    perTask(writer, tasks[i], [writer, tasks, i, made, perTask, reply](TaskResult<TaskChange> r) mutable {
        if (r.ok()) {
            made.push_back(r.value());
            step(writer, tasks, i + 1, std::move(made), perTask, std::move(reply));
            return;
        }
        // Nothing has changed yet, so this is a plain failure with nothing to record.
        if (made.empty()) {
            reply(r.error());
            return;
        }
        // The tasks before the refused one did change: they are recorded and undoable, and the line says
        // how many changed and which task stopped the batch.
        const QString line = L(QStringLiteral("%@件を変更しました。「%@」は変更できませんでした: %@"),
                               QString::number(made.size()),
                               tasks[i].title,
                               r.error().text);
        // `made` is moved away here, so the line above had to take its size first. With three
        // tasks and the second refused, i is 1 and `made` holds one change: the line counts 1,
        // names the second task, and the third is never tried.
        reply(TaskRun{TaskChange::Batch{std::move(made)}, line});
    });
}

} // namespace

// The list is copied into the operation, so later changes to the caller's list do not alter the
// batch.
TaskChangeOp many(const QList<TaskItem>& tasks, PerTask perTask, TaskActionHost& host)
{
    return [&host, tasks, perTask = std::move(perTask)](TaskReply<TaskRun> reply) {
        const Writer writer = host.connectedTaskWriter();
        if (!writer) {
            reply(TaskError::of(TaskError::Kind::NotConnected));
            return;
        }
        step(writer, tasks, 0, {}, perTask, std::move(reply));
    };
}

void complete(const TaskItem& task, TaskActionHost& host)
{
    runOne(L(QStringLiteral("完了にしました: %@"), task.title), task, completeOne, host);
}

void setDue(const TaskItem& task, std::optional<Instant> day, TaskActionHost& host)
{
    const QString text = day ? L(QStringLiteral("期限を%@にしました: %@"), host.taskDayLabel(*day), task.title)
                             : L(QStringLiteral("期限をなくしました: %@"), task.title);
    runOne(text, task, dueTo(day, host.taskCalendar()), host);
}

void remove(const TaskItem& task, TaskActionHost& host)
{
    runOne(L(QStringLiteral("削除しました: %@"), task.title), task, removeOne, host);
}

void move(const TaskItem& task, const QString& listID, TaskActionHost& host)
{
    runOne(L(QStringLiteral("「%@」へ移動しました: %@"), listNameOf(host, listID), task.title),
           task,
           moveTo(listID),
           host);
}

void completeMany(const QList<TaskItem>& tasks, TaskActionHost& host)
{
    runMany(L(QStringLiteral("%@件を完了にしました"), QString::number(tasks.size())), tasks, completeOne, host);
}

void setDueMany(const QList<TaskItem>& tasks, std::optional<Instant> day, TaskActionHost& host)
{
    const QString n = QString::number(tasks.size());
    const QString text = day ? L(QStringLiteral("%@件の期限を%@にしました"), n, host.taskDayLabel(*day))
                             : L(QStringLiteral("%@件の期限をなくしました"), n);
    runMany(text, tasks, dueTo(day, host.taskCalendar()), host);
}

void removeMany(const QList<TaskItem>& tasks, TaskActionHost& host)
{
    runMany(L(QStringLiteral("%@件を削除しました"), QString::number(tasks.size())), tasks, removeOne, host);
}

void moveMany(const QList<TaskItem>& tasks, const QString& listID, TaskActionHost& host)
{
    // Tasks already in the target list are left out of both the writes and the count: of five
    // tasks with two already there, the text says 3.
    QList<TaskItem> moving;
    for (const TaskItem& t : tasks) {
        if (t.listID != listID)
            moving.append(t);
    }
    // Returning before runMany() also leaves the selection as it was and adds no undo entry.
    if (moving.isEmpty())
        return;
    runMany(L(QStringLiteral("%@件を「%@」へ移動しました"), QString::number(moving.size()), listNameOf(host, listID)),
            moving,
            moveTo(listID),
            host);
}

void save(const TaskItem& opened,
          const TaskItem& edited,
          const QString& listID,
          TaskActionHost& host,
          std::function<void(bool)> done)
{
    // The list is compared apart from the fields, against `listID` and not edited.listID, because
    // it is written by a different writer call.
    const bool fieldsChanged = edited.title != opened.title || edited.notes != opened.notes ||
                               edited.due != opened.due || edited.dueHasTime != opened.dueHasTime;
    const bool listChanged = listID != opened.listID;
    if (!fieldsChanged && !listChanged) {
        if (done)
            done(true);
        return;
    }
    // The edit after a move: when it fails, the move has happened all the same and is recorded as what was done,
    // so the user sees it and can undo it.
    const auto update = [edited, fieldsChanged](const Writer& writer,
                                                const TaskItem& current,
                                                std::optional<TaskChange> moved,
                                                TaskReply<TaskRun> reply) {
        // `moved` is certain to be set here: with neither fields nor list changed, save() has
        // already returned, so unchanged fields mean that a move came first.
        if (!fieldsChanged) {
            reply(TaskRun{*moved, std::nullopt});
            return;
        }
        // The edit is based on `current`, the task as it is after any move, and takes its list
        // from there. With edited.listID left in, an update could carry the old list.
        writer->update(
            current, edited.with({.listID = current.listID}), [current, moved, reply](TaskResult<TaskItem> r) {
                if (!r.ok()) {
                    if (moved)
                        reply(TaskRun{
                            *moved,
                            L(QStringLiteral("移動しましたが、変更は保存できませんでした: %@"), r.error().text)});
                    else
                        reply(r.error());
                    return;
                }
                // After a move this batch is ordered move, then edit. Reversal runs from the end,
                // so the edit is taken back before the task returns to its old list.
                const TaskChange edit = TaskChange::Edited{current, r.value()};
                reply(TaskRun{moved ? TaskChange(TaskChange::Batch{{*moved, edit}}) : edit, std::nullopt});
            });
    };
    host.runTaskChange(
        L(QStringLiteral("変更しました: %@"), edited.title),
        [&host, opened, listID, listChanged, update, done](TaskReply<TaskRun> answer) {
            // Whether everything was saved, told to the form before the history hears it.
            const TaskReply<TaskRun> reply = [answer, done](TaskResult<TaskRun> r) {
                // A run that moved the task but could not store the edit is a success with a
                // failure line; the form hears false for it, though the move is recorded.
                if (done)
                    done(r.ok() && !r.value().failureLine);
                answer(std::move(r));
            };
            const Writer writer = host.connectedTaskWriter();
            if (!writer) {
                reply(TaskError::of(TaskError::Kind::NotConnected));
                return;
            }
            if (!listChanged) {
                update(writer, opened, std::nullopt, std::move(reply));
                return;
            }
            // The move goes first, and if it is refused the fields are not written, so the task
            // stays entirely unchanged.
            writer->move(opened, listID, [writer, opened, update, reply](TaskResult<TaskItem> r) {
                if (!r.ok()) {
                    reply(r.error());
                    return;
                }
                update(writer, r.value(), TaskChange(TaskChange::Moved{r.value(), opened.listID}), reply);
            });
        });
}

} // namespace TaskActions
