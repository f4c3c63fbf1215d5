#pragma once

#include "tasks/TaskActionHost.h"
#include "tasks/TaskItem.h"

#include <QList>
#include <QString>

#include <optional>

/// Every change a user makes to existing tasks from the views. Each operation composes its result line at
/// once, then hands the writes to the host's undo runner, which records the finished change as one undo entry.
/// Batches run one task after the other and stop at the first refused task; what was done before it is
/// recorded and undoable, and the line says where it stopped.
namespace TaskActions {

/// Writes one task of a batch and answers its change.
using PerTask = std::function<void(const std::shared_ptr<TaskWriter>&, const TaskItem&, TaskReply<TaskChange>)>;

void complete(const TaskItem& task, TaskActionHost& host);
/// A new due day, or none to take the due date away.
void setDue(const TaskItem& task, std::optional<Instant> day, TaskActionHost& host);
void remove(const TaskItem& task, TaskActionHost& host);
void move(const TaskItem& task, const QString& listID, TaskActionHost& host);
void completeMany(const QList<TaskItem>& tasks, TaskActionHost& host);
void setDueMany(const QList<TaskItem>& tasks, std::optional<Instant> day, TaskActionHost& host);
void removeMany(const QList<TaskItem>& tasks, TaskActionHost& host);
/// Moves the tasks not yet in the list; does nothing at all when every task is there already.
void moveMany(const QList<TaskItem>& tasks, const QString& listID, TaskActionHost& host);
/// Saves an edit of `opened` (same id; title, notes, due and time flag from `edited`) into the list `listID`:
/// a move, an update, or both as one batch. Nothing happens when nothing changed. `done` hears whether all of
/// it was saved.
void save(const TaskItem& opened,
          const TaskItem& edited,
          const QString& listID,
          TaskActionHost& host,
          std::function<void(bool)> done = {});

/// The change that runs `perTask` over the tasks in order.
TaskChangeOp many(const QList<TaskItem>& tasks, PerTask perTask, TaskActionHost& host);

} // namespace TaskActions
