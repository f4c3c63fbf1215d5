/*
 * Keeps an undo list and a redo list, newest last, and carries actions between them. An ordinary
 * action goes through run, which performs it at once and stores its inverse on the other side. A
 * task action leaves its list when it starts and travels in a ticket, which finishTask settles
 * once the result is known. m_generation rises as entries come and go; finishTask compares it with
 * the ticket's number to learn whether the history has changed in between.
 */
#include "editing/UndoHistory.h"

#include "core/L.h"
#include "core/UserError.h"
#include "editing/UndoPerformer.h"

#include <QUuid>
#include <algorithm>

namespace {

// A UserError already holds its text as a QString; for other exceptions the bytes of what() are
// read as UTF-8.
QString describe(const std::exception& error)
{
    if (const auto* user = dynamic_cast<const UserError*>(&error))
        return user->text();
    return QString::fromUtf8(error.what());
}

QString doneText(bool redo)
{
    return redo ? L(QStringLiteral("やり直しました")) : L(QStringLiteral("取り消しました"));
}

QString failedText(bool redo, const QString& description)
{
    return redo ? L(QStringLiteral("やり直せませんでした: %@"), description)
                : L(QStringLiteral("取り消せませんでした: %@"), description);
}

QString withDetail(const QString& text, const QString& detail)
{
    return detail.isEmpty() ? text : text + QStringLiteral("（") + detail + QStringLiteral("）");
}

// Undoing one event the user just added says no more than that it was undone.
bool isSingleAdded(const UndoAction& action)
{
    const auto* entry = std::get_if<RemoveAgain>(&action);
    return entry && entry->removals.size() == 1 && std::holds_alternative<AddedEvent>(entry->removals.first());
}

// Rewrites the event ids held in an action after an event's id has changed, so that a later undo
// or redo still finds it. An AddedEvent stands for the whole series, so a change to one occurrence
// leaves it alone. Task and settings actions come back unchanged.
UndoAction followed(UndoAction action, const IdChange& change)
{
    if (auto* entry = std::get_if<RemoveAgain>(&action)) {
        for (Removal& removal : entry->removals) {
            if (auto* occurrence = std::get_if<RemovedOccurrence>(&removal))
                occurrence->occurrence = change.applied(occurrence->occurrence);
            else if (auto* added = std::get_if<AddedEvent>(&removal);
                     added && !change.onlyOccurrence && added->eventID == change.fromEventID)
                added->eventID = change.toEventID;
        }
    } else if (auto* edit = std::get_if<RestoreEdit>(&action)) {
        edit->current = change.applied(edit->current);
    } else if (auto* restore = std::get_if<RestoreDeleted>(&action)) {
        for (DeletedEvent& d : restore->deleted)
            d.info = change.applied(d.info);
    }
    return action;
}

} // namespace

// Adds an entry and leaves the redo list as it is, which storeInverse relies on during a redo;
// record is the variant for new commands. The returned key is what undo looks for.
QString UndoHistory::push(UndoAction action)
{
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_undo.append(Entry{key, std::move(action)});
    ++m_generation;
    trim();
    return key;
}

QString UndoHistory::record(UndoAction action)
{
    const QString key = push(std::move(action));
    // The redo actions lead on from a state that the new command has just replaced.
    m_redo.clear();
    ++m_generation;
    return key;
}

void UndoHistory::clear()
{
    m_undo.clear();
    ++m_generation;
    m_redo.clear();
    ++m_generation;
}

bool UndoHistory::dropSettings()
{
    const auto isSettings = [](const UndoAction& a) { return std::holds_alternative<SettingsUndo>(a); };
    const qsizetype dropped =
        m_undo.removeIf([&](const Entry& e) { return isSettings(e.action); }) + m_redo.removeIf(isSettings);
    // Raised only when something was dropped, so that a call without effect does not make a
    // running task reversal count as outdated.
    if (dropped > 0)
        ++m_generation;
    return dropped > 0;
}

// Undoes the entry with this key, which need not be the newest. A key that is no longer in the
// list gives an empty result and changes nothing.
UndoRun UndoHistory::undo(const QString& key, UndoPerformer& performer)
{
    for (qsizetype i = m_undo.size() - 1; i >= 0; --i) {
        if (m_undo.at(i).key != key)
            continue;
        if (const auto* task = std::get_if<TaskUndo>(&m_undo.at(i).action)) {
            UndoRun started;
            // The ticket copies the action before removeAt, because task points into the list. Key
            // and index are kept so that putBack can restore the entry to its place.
            started.task = TaskReversalTicket{*task, false, 0, key, i};
            m_undo.removeAt(i);
            // Taken after the removal's own raise, so the ticket counts as current until something
            // else changes the history.
            started.task->generation = ++m_generation;
            return started;
        }
        return run(m_undo.at(i).action, false, performer, i);
    }
    return {};
}

UndoRun UndoHistory::redo(UndoPerformer& performer)
{
    // Raised even when there is nothing to redo; the removals further down for a redo therefore do
    // not raise it again.
    ++m_generation;
    if (m_redo.isEmpty())
        return {};
    const qsizetype last = m_redo.size() - 1;
    if (const auto* task = std::get_if<TaskUndo>(&m_redo.at(last))) {
        UndoRun started;
        started.task = TaskReversalTicket{*task, true, 0, QString(), last};
        m_redo.removeAt(last);
        started.task->generation = m_generation;
        return started;
    }
    return run(m_redo.at(last), true, performer, last);
}

// Takes the action by value because its entry is removed from the list while the action is still
// needed. The entry goes only after the performer has returned; then come the remainder, the id
// changes and the inverse, in that order.
UndoRun UndoHistory::run(UndoAction action, bool redo, UndoPerformer& performer, qsizetype index)
{
    UndoRun result;
    // Set before the attempt, so a failed run asks for a reload as well.
    result.reload = true;
    try {
        result.outcome = performer.perform(action);
    } catch (const std::exception& e) {
        // The entry stays: a failure that passes must not cost the user the undo.
        result.line = UndoLine{UndoLine::Kind::Error, failedText(redo, describe(e)), std::nullopt};
        return result;
    }
    UndoOutcome& out = result.outcome;
    if (!redo && isSingleAdded(action) && out.failed.isEmpty())
        out.detail.clear();

    QString key;
    if (redo) {
        m_redo.removeAt(index);
    } else {
        // Read before the removal, so that a remainder returns under the same key and can still be
        // undone by it.
        key = m_undo.at(index).key;
        m_undo.removeAt(index);
        ++m_generation;
    }
    if (out.remainder)
        putBack(*out.remainder, redo, key, index);
    // The remainder is back in its list by now and gets the new ids too; the inverse is stored
    // afterwards and is not rewritten.
    follow(out.idChanges);
    const std::optional<QString> undoKey = out.inverse ? storeInverse(*out.inverse, redo) : std::nullopt;

    if (out.failed.isEmpty()) {
        result.line = UndoLine{UndoLine::Kind::Done, withDetail(doneText(redo), out.detail), undoKey};
        return result;
    }
    const QString which = redo ? L(QStringLiteral("やり直せなかった")) : L(QStringLiteral("元に戻せなかった"));
    const QString text = L(QStringLiteral("%@予定があります: %@"), which, out.failed.join(QStringLiteral("、")));
    result.line = UndoLine{UndoLine::Kind::Error, withDetail(text, out.detail), undoKey};
    return result;
}

// Settles a task reversal that undo or redo started. The returned line tells of success or failure
// even when the history has moved on; only the changes to the lists are skipped then.
UndoLine UndoHistory::finishTask(const TaskReversalTicket& ticket, const TaskReversalResult& result)
{
    // A reversal that ends after the history moved on stores nothing: its inverse would land on a history that
    // no longer leads back to it.
    const bool current = m_generation == ticket.generation;
    // An error without an inverse puts the entry back: the remainder if one was reported, else the
    // whole change.
    if (result.error && !result.inverse) {
        if (current)
            putBack(TaskUndo{result.remainder.value_or(ticket.change.change)}, ticket.redo, ticket.key, ticket.index);
        return UndoLine{UndoLine::Kind::Error, failedText(ticket.redo, *result.error), std::nullopt};
    }
    // After a partial reversal both lists get a share: the remainder returns to where it came from
    // and the inverse of the finished part goes to the other side.
    if (current && result.remainder)
        putBack(TaskUndo{*result.remainder}, ticket.redo, ticket.key, ticket.index);
    std::optional<QString> key;
    if (current && result.inverse)
        key = storeInverse(TaskUndo{*result.inverse}, ticket.redo);
    if (result.error)
        return UndoLine{UndoLine::Kind::Error, failedText(ticket.redo, *result.error), key};
    return UndoLine{UndoLine::Kind::Done, withDetail(doneText(ticket.redo), result.label), key};
}

// The inverse of a redo becomes an undo entry, added with push so that the remaining redo actions
// survive. The inverse of an undo goes to the redo list, which has no keys, hence the empty
// result.
std::optional<QString> UndoHistory::storeInverse(UndoAction inverse, bool redo)
{
    if (redo)
        return push(std::move(inverse));
    m_redo.append(std::move(inverse));
    ++m_generation;
    trim();
    return std::nullopt;
}

// Returns an action to the position it was taken from. The index is held to the list's size, so
// index 4 in a list of 3 appends.
void UndoHistory::putBack(UndoAction action, bool redo, const QString& key, qsizetype index)
{
    if (redo)
        m_redo.insert(std::min(index, m_redo.size()), std::move(action));
    else
        m_undo.insert(std::min(index, m_undo.size()), Entry{key, std::move(action)});
    ++m_generation;
}

// Applies the changes in the order given, so an AddedEvent with id a follows a to b and then b to
// c.
void UndoHistory::follow(const QList<IdChange>& changes)
{
    for (const IdChange& change : changes) {
        for (Entry& entry : m_undo)
            entry.action = followed(std::move(entry.action), change);
        for (UndoAction& action : m_redo)
            action = followed(std::move(action), change);
    }
}

// Drops from the front, where the oldest entries are; in the redo list those are the ones that
// would be redone last.
void UndoHistory::trim()
{
    if (m_undo.size() > kCap) {
        m_undo.remove(0, m_undo.size() - kCap);
        ++m_generation;
    }
    if (m_redo.size() > kCap) {
        m_redo.remove(0, m_redo.size() - kCap);
        ++m_generation;
    }
}
