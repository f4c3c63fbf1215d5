#pragma once

#include "editing/UndoAction.h"
#include "editing/UndoOutcome.h"

#include <QList>
#include <QString>
#include <optional>

class UndoPerformer;

/// A result line of an undo or a redo: done or error, its text, and the key that undoes it again.
struct UndoLine {
    enum class Kind { Done, Error };
    Kind kind = Kind::Done;
    QString text;
    std::optional<QString> undoKey;
    bool operator==(const UndoLine&) const = default;
};

/// A task reversal taken off a stack, to run on the task side; hand it back to finishTask() when it ends.
struct TaskReversalTicket {
    TaskUndo change;
    bool redo = false;
    /// The history's generation right after the entry was taken: an ending that finds another one is late.
    int generation = 0;
    /// Where the entry was, so that a failed reversal can go back there.
    QString key;
    qsizetype index = 0;
};

/// How a task reversal ended. A batch that failed part-way has both an inverse (for what it did reverse) and a
/// remainder (what it did not reach).
struct TaskReversalResult {
    /// The change that undoes the reversal; none when it did nothing.
    std::optional<TaskChange> inverse;
    QString label;
    /// The failure's description; none on success.
    std::optional<QString> error;
    /// What is still to reverse; none when the reversal failed as a whole (the entry is kept whole then).
    std::optional<TaskChange> remainder;
};

/// What an undo or redo request did.
struct UndoRun {
    /// None when nothing ran (no such key, an empty redo stack) or a task reversal was started.
    std::optional<UndoLine> line;
    /// The effects on the selection and the shown period.
    UndoOutcome outcome;
    /// The events should be reloaded.
    bool reload = false;
    /// A task reversal to run.
    std::optional<TaskReversalTicket> task;
};

/// The app's own undo and redo history of events, tasks and settings imports: two stacks of at most 50 entries and
/// a generation counter that tells a late task reversal that the history moved on. Lives on the main thread.
///
/// An entry whose reversal fails stays where it was, so a passing failure (the store busy, a calendar offline)
/// loses nothing; an entry of several events that fails part-way keeps only what it did not do.
class UndoHistory {
public:
    static constexpr qsizetype kCap = 50;

    struct Entry {
        /// A random UUID text; the result line of the command carries it for its undo button.
        QString key;
        UndoAction action;
    };

    const QList<Entry>& undoStack() const { return m_undo; }
    /// Oldest first; redo entries have no key.
    const QList<UndoAction>& redoStack() const { return m_redo; }
    int generation() const { return m_generation; }

    /// Appends an entry under a fresh key and returns the key; the oldest go beyond 50.
    QString push(UndoAction action);
    /// What every undoable command does: pushes its entry and empties the redo stack.
    QString record(UndoAction action);
    /// What a command that cannot be undone does: both stacks go.
    void clear();
    /// Takes the settings entries off both stacks, because the settings changed since they were made and putting
    /// them back would silently drop that change; true when any went.
    bool dropSettings();

    /// Undoes the entry with that key (the newest with it); nothing when no entry has it.
    UndoRun undo(const QString& key, UndoPerformer& performer);
    /// Redoes the newest redo entry; nothing but a new generation when there is none.
    UndoRun redo(UndoPerformer& performer);
    /// Stores the outcome of a task reversal started by undo() or redo() and returns its result line.
    UndoLine finishTask(const TaskReversalTicket& ticket, const TaskReversalResult& result);

private:
    UndoRun run(UndoAction action, bool redo, UndoPerformer& performer, qsizetype index);
    /// After a redo the inverse becomes a new undo entry, whose key is returned; after an undo it goes onto the
    /// redo stack, without a key.
    std::optional<QString> storeInverse(UndoAction inverse, bool redo);
    void putBack(UndoAction action, bool redo, const QString& key, qsizetype index);
    void follow(const QList<IdChange>& changes);
    void trim();

    QList<Entry> m_undo;
    QList<UndoAction> m_redo;
    int m_generation = 0;
};
