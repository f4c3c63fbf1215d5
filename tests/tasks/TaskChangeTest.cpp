/*
 * Reverses recorded task changes through a recording writer and checks the writes and the reversal
 * that comes back. A reversal carries the inverse change, which is what a redo reverses in turn, a
 * label for the history and, for a batch that stopped, the failure and the remainder. Undo and
 * redo are therefore the same call, each applied to the inverse that the last one returned.
 * Batches run from their last change to their first, and the inverse lists the changes in the
 * order they were reversed, which makes a redo run in the original order.
 */
#include "tasks/TaskChange.h"

#include "RecordingWriter.h"
#include "ScriptedBackend.h"

#include <gtest/gtest.h>

namespace {

TaskItem task(const char* id, const char* title = "牛乳", const char* list = "l1")
{
    return {QString::fromLatin1(id), QString::fromLatin1(list), QString::fromUtf8(title)};
}

// Collects the answer in out and reads it after settle, so that answers which arrive through the
// event loop are covered as well.
TaskResult<TaskReversal> reverse(const TaskChange& change, const std::shared_ptr<TaskWriter>& writer)
{
    std::optional<TaskResult<TaskReversal>> out;
    change.reverse(writer, [&](TaskResult<TaskReversal> r) { out = r; });
    settle();
    return *out;
}

TEST(TaskChangeTest, EachCaseWritesItsInverseWithItsLabel)
{
    struct Case {
        TaskChange change;
        const char* write;
        TaskChange inverse;
        const char* label;
    };
    const TaskItem a = task("a");
    const TaskItem edited = task("a", "豆乳");
    // Moved holds the task where it is now and the list it goes back to: a task in l1 with l2
    // writes "move a l2", and the inverse is the task in l2 with l1. Recreating gives a new id, so
    // the inverse of Deleted names a-1 and not a.
    const QList<Case> cases{
        {TaskChange::Completed{a, true}, "reopen a", TaskChange::Completed{a, false}, "牛乳 を未完了に"},
        {TaskChange::Completed{a, false}, "complete a", TaskChange::Completed{a, true}, "牛乳 を完了に"},
        {TaskChange::Edited{a, edited}, "update a 牛乳", TaskChange::Edited{edited, a}, "牛乳 の変更"},
        {TaskChange::Moved{task("a", "牛乳", "l1"), QStringLiteral("l2")},
         "move a l2",
         TaskChange::Moved{task("a", "牛乳", "l2"), QStringLiteral("l1")},
         "牛乳 を「買い物」へ"},
        {TaskChange::Deleted{a}, "recreate a", TaskChange::Recreated{task("a-1")}, "牛乳 の削除"},
        {TaskChange::Recreated{a}, "remove a", TaskChange::Deleted{a}, "牛乳 の削除"},
    };
    for (const Case& c : cases) {
        // A new writer for each case keeps the logs apart and starts the numbering of recreated
        // ids afresh, which the expected a-1 relies on.
        auto writer = std::make_shared<RecordingWriter>();
        const auto r = reverse(c.change, writer);
        ASSERT_TRUE(r.ok()) << c.write;
        EXPECT_EQ(writer->log, QStringList{QString::fromUtf8(c.write)});
        EXPECT_EQ(r.value().inverse, c.inverse) << c.write;
        EXPECT_EQ(r.value().label, QString::fromUtf8(c.label));
    }
}

// Follows the id through three steps: recreating a gives a-1, the redo removes a-1, and the next
// undo recreates a-1 as a-1-2. Reversing the first change again instead of the returned inverse
// would aim at an id that is gone.
TEST(TaskChangeTest, DeletionUndoRedoUndoTouchesTheNewCopy)
{
    auto writer = std::make_shared<RecordingWriter>();
    const auto undo = reverse(TaskChange::Deleted{task("a")}, writer);
    const auto redo = reverse(undo.value().inverse, writer);
    const auto again = reverse(redo.value().inverse, writer);
    EXPECT_EQ(
        writer->log,
        (QStringList{QStringLiteral("recreate a"), QStringLiteral("remove a-1"), QStringLiteral("recreate a-1")}));
    EXPECT_EQ(again.value().inverse, TaskChange(TaskChange::Recreated{task("a-1-2")}));
}

TEST(TaskChangeTest, ABatchGoesBackFromItsLastChangeAndRedoesInOrder)
{
    auto writer = std::make_shared<RecordingWriter>();
    // Completed without a flag means the task was completed, so reversing it reopens. Only the
    // first task has its own title, which tells the labels apart.
    const TaskChange batch = TaskChange::Batch{
        {TaskChange::Completed{task("1", "一")}, TaskChange::Completed{task("2")}, TaskChange::Completed{task("3")}}};
    const auto undo = reverse(batch, writer);
    EXPECT_EQ(writer->log,
              (QStringList{QStringLiteral("reopen 3"), QStringLiteral("reopen 2"), QStringLiteral("reopen 1")}));
    // The label comes from the first element of the batch, although that one is reversed last.
    EXPECT_EQ(undo.value().label, QStringLiteral("一 を未完了に"));
    writer->log.clear();
    // The inverse holds the tasks as 3, 2, 1, the order in which they were reopened. Going through
    // it from the end completes 1, 2, 3.
    const auto redo = reverse(undo.value().inverse, writer);
    EXPECT_EQ(writer->log,
              (QStringList{QStringLiteral("complete 1"), QStringLiteral("complete 2"), QStringLiteral("complete 3")}));
    EXPECT_EQ(redo.value().label, QStringLiteral("牛乳 を完了に")) << "the label of the redo batch's first element";

    // A nested batch reverses as one element.
    writer->log.clear();
    // The inner batch is the last element, so all of it is reversed before the deleted task x is
    // recreated.
    reverse(TaskChange::Batch{{TaskChange::Deleted{task("x")}, batch}}, writer);
    EXPECT_EQ(writer->log.first(), QStringLiteral("reopen 3"));
    EXPECT_EQ(writer->log.last(), QStringLiteral("recreate x"));
}

TEST(TaskChangeTest, AFailureStopsTheBatchAndKeepsWhatItDidNotReach)
{
    const TaskChange deleted = TaskChange::Deleted{task("1")};
    const TaskChange moved = TaskChange::Moved{task("2"), QStringLiteral("gone")};
    const TaskChange completed = TaskChange::Completed{task("3")};
    auto writer = std::make_shared<RecordingWriter>();
    // Going backwards, reopening 3 is write 0 and works, moving 2 is write 1 and is refused, and
    // the deletion of 1 is not reached.
    writer->failAt = 1;
    const auto r = reverse(TaskChange::Batch{{deleted, moved, completed}}, writer);
    EXPECT_EQ(writer->log, (QStringList{QStringLiteral("reopen 3"), QStringLiteral("move 2 gone")}));
    // One change was reversed, so the result is ok and carries the failure inside; the caller
    // needs the inverse to be able to redo that part.
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().failure->kind, TaskError::Kind::ListNotFound);
    EXPECT_EQ(r.value().inverse, TaskChange(TaskChange::Batch{{TaskChange::Completed{task("3"), false}}}));
    // The remainder keeps the refused change as well as the one not reached, in their original
    // order, so that a later undo can take them up again.
    EXPECT_EQ(r.value().remainder, TaskChange(TaskChange::Batch{{deleted, moved}}));

    // Failing before anything was reversed is a plain failure.
    auto first = std::make_shared<RecordingWriter>();
    first->failAt = 0;
    const auto none = reverse(TaskChange::Batch{{deleted, completed}}, first);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().kind, TaskError::Kind::ListNotFound);

    // A nested batch that stops part-way stops the outer one too, with its own rest inside the rest.
    auto nested = std::make_shared<RecordingWriter>();
    nested->failAt = 1;
    // Write 0 reopens 3 and write 1, the move, is refused inside the inner batch. The inner rest
    // stays a batch of its own behind the deletion, which the outer batch did not reach.
    const auto part = reverse(TaskChange::Batch{{deleted, TaskChange::Batch{{moved, completed}}}}, nested);
    ASSERT_TRUE(part.ok());
    EXPECT_TRUE(part.value().failure);
    EXPECT_EQ(part.value().remainder, TaskChange(TaskChange::Batch{{deleted, TaskChange::Batch{{moved}}}}));
}

// An empty batch is a success and not an error: its inverse is an empty batch again, and with no
// first element the label is empty.
TEST(TaskChangeTest, AnEmptyBatchWritesNothing)
{
    auto writer = std::make_shared<RecordingWriter>();
    const auto r = reverse(TaskChange::Batch{}, writer);
    EXPECT_EQ(r.value().inverse, TaskChange(TaskChange::Batch{}));
    EXPECT_EQ(r.value().label, QString());
    EXPECT_TRUE(writer->log.isEmpty());
}

} // namespace
