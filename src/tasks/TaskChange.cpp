/*
 * Undoes a recorded task change through the writer and answers with the change that would undo the
 * undo, so the same code serves redo. A single change makes one writer call and builds its inverse
 * from the answer. A batch goes through reverseBatch(), which calls reverse() on one element at a
 * time, so batches may contain batches. If an element fails after others were reversed, the answer
 * is still a success, carrying the inverses gathered, the failure and the remainder still to be
 * reversed.
 */
#include "tasks/TaskChange.h"

#include "core/L.h"
#include "tasks/TaskWriter.h"

namespace {

using Writer = std::shared_ptr<TaskWriter>;
using Reply = TaskReply<TaskReversal>;

/// Reverses changes[0 … upTo) from the last to the first, collecting the inverses in that order.
void reverseBatch(const Writer& writer,
                  std::vector<TaskChange> changes,
                  size_t upTo,
                  std::vector<TaskChange> inverses,
                  QString label,
                  Reply reply)
{
    if (upTo == 0) {
        // Inverses lie in the order they were made: changes A, B give {B', A'}. Reversing that
        // batch from its end handles A' first and so repeats the original order.
        reply(TaskReversal{TaskChange::Batch{std::move(inverses)}, label});
        return;
    }
    // Copied out because `changes` is moved into the callback below while this element's reverse()
    // is being called.
    const TaskChange element = changes[upTo - 1];
    element.reverse(
        writer,
        [writer, changes = std::move(changes), upTo, inverses = std::move(inverses), label, reply = std::move(reply)](
            TaskResult<TaskReversal> r) mutable {
            if (r.ok() && !r.value().failure) {
                inverses.push_back(r.value().inverse);
                // The label is the first element's, the one reversed last.
                reverseBatch(
                    writer, std::move(changes), upTo - 1, std::move(inverses), r.value().label, std::move(reply));
                return;
            }
            // Stopped: the elements before this one stay as they are, and so does what this one did not reach.
            std::vector<TaskChange> left(changes.begin(), changes.begin() + static_cast<qsizetype>(upTo) - 1);
            // For A, B, C with C reversed and B refused, upTo is 2: `left` starts as {A} and gets
            // B, while `inverses` holds only C'. An element that is itself a batch may be half
            // done; then its own inverse and its own remainder are taken instead.
            if (r.ok()) {
                inverses.push_back(r.value().inverse);
                left.push_back(*r.value().remainder);
            } else {
                left.push_back(changes[upTo - 1]);
            }
            // Only a refused element can leave this empty, as a half-done one has just added its
            // inverse, so r.error() is there to read.
            if (inverses.empty()) {
                reply(r.error());
                return;
            }
            const TaskError failure = r.ok() ? *r.value().failure : r.error();
            // A refused element has no label of its own, so the one from the last element reversed
            // is used.
            const QString last = r.ok() ? r.value().label : label;
            reply(TaskReversal{
                TaskChange::Batch{std::move(inverses)}, last, failure, TaskChange::Batch{std::move(left)}});
        });
}

/// Passes a failure on, or makes the reversal from the writer's answer.
template <typename T, typename Make> TaskReply<T> then(Reply reply, Make make)
{
    return [reply = std::move(reply), make = std::move(make)](TaskResult<T> r) {
        if (r.ok())
            reply(make(r.value()));
        else
            reply(r.error());
    };
}

} // namespace

bool TaskChange::Batch::operator==(const Batch& other) const
{
    return changes == other.changes;
}

void TaskChange::reverse(const std::shared_ptr<TaskWriter>& writer, TaskReply<TaskReversal> reply) const
{
    if (const auto* c = std::get_if<Completed>(&m_value)) {
        const QString label = L(QStringLiteral("%@ を%@に"),
                                c->task.title,
                                c->done ? L(QStringLiteral("未完了")) : LIn("task state", QStringLiteral("完了")));
        // The inverse carries the flag just written: undoing a completion writes false and gives
        // Completed{task, false}, whose own reversal writes true again.
        const Completed inverse{c->task, !c->done};
        writer->setCompleted(c->task, !c->done, then<TaskDone>(std::move(reply), [inverse, label](const TaskDone&) {
                                 return TaskReversal{inverse, label};
                             }));
    } else if (const auto* e = std::get_if<Edited>(&m_value)) {
        // The item before the update is kept as the `from` of the inverse, with the writer's
        // answer as its `to`, so a redo starts from what is really stored.
        const TaskItem to = e->to;
        writer->update(e->to, e->from, then<TaskItem>(std::move(reply), [to](const TaskItem& stored) {
                           return TaskReversal{Edited{to, stored}, L(QStringLiteral("%@ の変更"), stored.title)};
                       }));
    } else if (const auto* m = std::get_if<Moved>(&m_value)) {
        const Moved moved = *m;
        // Held weakly so that the pending callback does not keep the writer alive; if the writer
        // has gone, the label has an empty list name.
        std::weak_ptr<TaskWriter> w = writer;
        writer->move(moved.task, moved.fromListID, then<TaskItem>(std::move(reply), [moved, w](const TaskItem& r) {
                         // The list's name as the writer holds the lists after the move.
                         const auto writer = w.lock();
                         const QString name = writer ? writer->listName(moved.fromListID) : QString();
                         return TaskReversal{Moved{r, moved.task.listID},
                                             L(QStringLiteral("%@ を「%@」へ"), moved.task.title, name)};
                     }));
    } else if (const auto* d = std::get_if<Deleted>(&m_value)) {
        const QString label = L(QStringLiteral("%@ の削除"), d->task.title);
        // The inverse holds the item the writer answered, not the deleted one, so a redo removes
        // the task that now exists even if its id differs.
        writer->recreate(d->task, then<TaskItem>(std::move(reply), [label](const TaskItem& r) {
                             return TaskReversal{Recreated{r}, label};
                         }));
    } else if (const auto* r = std::get_if<Recreated>(&m_value)) {
        const TaskItem task = r->task;
        writer->remove(task, then<TaskDone>(std::move(reply), [task](const TaskDone&) {
                           return TaskReversal{Deleted{task}, L(QStringLiteral("%@ の削除"), task.title)};
                       }));
    } else {
        const auto& changes = std::get<Batch>(m_value).changes;
        // With no elements reverseBatch() would call `reply` before this method returns;
        // answerLater is used instead.
        if (changes.empty()) {
            answerLater<TaskReversal>(std::move(reply), TaskReversal{Batch{}, QString()});
            return;
        }
        reverseBatch(writer, changes, changes.size(), {}, QString(), std::move(reply));
    }
}
