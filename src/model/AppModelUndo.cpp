/*
 * Runs undo and redo for the model and moves whole settings in and out of files. An action is
 * recorded in the history, which hands back a key that a result line can carry. Undoing performs
 * the entry through the event source or swapSettings(), and applyUndoRun() then brings selection,
 * period and events in line. Task entries take a longer way: their reversal answers through a
 * callback, and only then is the history entry finished. Replacing settings, by import or by undo,
 * goes through replaceSettings(), after loadSets() has brought in the current state.
 */
#include "model/AppModel.h"

#include "core/L.h"
#include "editing/UndoPerformer.h"
#include "settings/SetsFile.h"
#include "tasks/TaskWriter.h"

#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QScopedValueRollback>

// The history itself and the rules of its lines live in the editing layer; the model performs entries through
// its source and its settings, and applies what they did to the selection, the shown period and the result line.

QString AppModel::pushUndo(const UndoAction& action)
{
    // The returned key identifies this entry, so a result line shown later can offer to undo
    // exactly this action.
    const QString key = m_history.record(action);
    Q_EMIT undoHistoryChanged();
    return key;
}

void AppModel::clearUndo()
{
    m_history.clear();
    Q_EMIT undoHistoryChanged();
}

// Undoes the entry with the given key, which need not be the newest one. Settings entries come
// back to the model through the callback, since the performer itself is only given the event
// source.
void AppModel::undo(const QString& key)
{
    UndoPerformer performer(source(), [this](const SettingsUndo& entry) { return swapSettings(entry); });
    applyUndoRun(m_history.undo(key, performer));
}

bool AppModel::canUndo() const
{
    return !m_history.undoStack().isEmpty();
}

bool AppModel::canRedo() const
{
    return !m_history.redoStack().isEmpty();
}

void AppModel::undoLast()
{
    if (!m_history.undoStack().isEmpty())
        undo(m_history.undoStack().last().key);
}

void AppModel::redoLast()
{
    UndoPerformer performer(source(), [this](const SettingsUndo& entry) { return swapSettings(entry); });
    applyUndoRun(m_history.redo(performer));
}

// Applies the outcome of an undo or redo to what the user sees. The selection is put right before
// the reload, so it does not point at an event that is no longer there.
void AppModel::applyUndoRun(const UndoRun& run)
{
    Q_EMIT undoHistoryChanged();
    // A task reversal is not finished yet at this point. Its line and a second history signal come
    // from runTaskReversal() once the writer has answered.
    if (run.task) {
        runTaskReversal(*run.task);
        return;
    }
    if (!run.line)
        return;
    const UndoOutcome& out = run.outcome;
    // The pair holds the former selection id and the event that now stands for it. The selection
    // follows only if that former id is still selected; another event chosen meanwhile is left
    // alone.
    if (out.reselect && selectedEventID() == out.reselect->first) {
        setSelectedEventID(out.reselect->second.id());
        setSelectedDay(calendar().startOfDay(out.reselect->second.start));
    }
    if (const std::optional<QString>& selected = selectedEventID()) {
        for (const QString& eventID : out.removedEventIDs) {
            // A selection id is the event id, an '@' and a further part. Including the '@' in the
            // comparison keeps a removed "12" from matching a selected "123@…".
            if (selected->startsWith(eventID + QLatin1Char('@'))) {
                clearEventSelection();
                break;
            }
        }
    }
    // The period jumps only when the changed moment lies outside what is shown, so undoing
    // something in view does not move the page.
    if (out.reveal && !isShown(*out.reveal))
        setAnchor(calendar().startOfDay(*out.reveal));
    showUndoLine(*run.line);
    if (run.reload)
        reloadEvents(false);
}

void AppModel::showUndoLine(const UndoLine& line)
{
    setFlash(
        Flash(line.kind == UndoLine::Kind::Error ? Flash::Kind::Error : Flash::Kind::Done, line.text, line.undoKey));
}

// Puts the entry's shared and local settings in place and returns the ones they replaced, which is
// what makes the same step reversible in the other direction. Throws when the sets file has a
// problem, before anything is changed.
AppModel::SettingsUndo AppModel::swapSettings(const SettingsUndo& entry)
{
    loadSets();
    if (m_setsProblem)
        throw SettingsUndoError::setsProblem(*m_setsProblem);
    // Copied after loadSets() and before the replacement. Taken any later, it would hold the new
    // settings and the reversal would do nothing.
    const SettingsUndo inverse{m_settings, m_local};
    // The flag is up for the rest of this method and gets its former value back on every way out,
    // also when the replacement throws.
    const QScopedValueRollback<bool> replacing(m_replacingSettings, true);
    replaceSettings(entry.shared);
    setLocal([&](LocalPrefs& local) { local = entry.local; });
    return inverse;
}

void AppModel::runTaskReversal(const TaskReversalTicket& ticket)
{
    // The model holds the writer only weakly. The locked pointer keeps it alive while the reversal
    // is being started.
    const std::shared_ptr<TaskWriter> writer = taskWriter().lock();
    if (!writer) {
        // The ticket is finished with an error even though nothing ran, so the history does not
        // keep waiting for an answer that will not come.
        showUndoLine(m_history.finishTask(
            ticket, TaskReversalResult{{}, {}, TaskError::of(TaskError::Kind::NotConnected).text, {}}));
        Q_EMIT undoHistoryChanged();
        return;
    }
    // The answer may arrive after the model has been destroyed. The guarded pointer is null then,
    // and the callback leaves without touching it.
    const QPointer<AppModel> self(this);
    ticket.change.change.reverse(writer, [self, ticket](const TaskResult<TaskReversal>& result) {
        if (!self)
            return;
        TaskReversalResult ended;
        if (result.ok()) {
            ended.inverse = result.value().inverse;
            ended.label = result.value().label;
            // A batch that stopped part-way: what it did is undone again by the inverse, the rest stays.
            if (const std::optional<TaskError>& failure = result.value().failure) {
                ended.error = failure->text;
                ended.remainder = result.value().remainder;
            }
        } else {
            ended.error = result.error().text;
        }
        // Task changes do not touch the events: nothing is reloaded.
        self->showUndoLine(self->m_history.finishTask(ticket, ended));
        Q_EMIT self->undoHistoryChanged();
    });
}

std::shared_ptr<TaskWriter> AppModel::connectedTaskWriter() const
{
    return m_taskWriter.lock();
}

AppCalendar AppModel::taskCalendar() const
{
    return calendar();
}

QString AppModel::taskDayLabel(Instant day) const
{
    return dayLabel(day, m_clock(), calendar());
}

void AppModel::clearTaskSelection()
{
    setSelectedTaskIDs({});
}

// Starts a task change and reports its result once it answers. A change that failed outright
// leaves no undo entry, only an error line.
void AppModel::runTaskChange(const QString& text, TaskChangeOp op)
{
    const QPointer<AppModel> self(this);
    op([self, text](const TaskResult<TaskRun>& result) {
        if (!self)
            return;
        if (!result.ok()) {
            self->setFlash(
                Flash(Flash::Kind::Error, L(QStringLiteral("タスクを変更できませんでした: %@"), result.error().text)));
            return;
        }
        // Recorded also when a failure line is present: the part that was done can then still be
        // undone, and the error line carries the key for it.
        const QString key = self->pushUndo(TaskUndo{result.value().change});
        if (const std::optional<QString>& failure = result.value().failureLine)
            self->setFlash(Flash(Flash::Kind::Error, *failure, key));
        else
            self->setFlash(Flash(Flash::Kind::Done, text, key));
    });
}

Flash AppModel::exportSettings(const QString& path)
{
    std::optional<Flash> line;
    try {
        const QByteArray bytes =
            SettingsTransfer::encode(m_settings, m_local, m_clock(), SettingsTransfer::machineName());
        // Written whole or not at all: a half-written export would read as broken later.
        QSaveFile file(path);
        // The checks run in this order and stop at the first failure. A short write counts as one,
        // and without commit() a file already at the path keeps its old content.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw UserError(file.errorString());
        line = Flash(Flash::Kind::Done, L(QStringLiteral("設定を書き出しました: %@"), QFileInfo(path).fileName()));
    } catch (const std::exception& e) {
        line = Flash(Flash::Kind::Error, L(QStringLiteral("設定を書き出せませんでした: %@"), describeError(e)));
    }
    // The line is both shown in the model and returned, so the caller can show the same result in
    // its own place.
    setFlash(line);
    return *line;
}

Flash AppModel::importSettings(const SettingsTransfer::Imported& imported)
{
    loadSets();
    if (m_setsProblem) {
        const Flash line(
            Flash::Kind::Error,
            L(QStringLiteral("読み込めませんでした（今のセットのファイルに問題があります）: %@"), *m_setsProblem));
        setFlash(line);
        return line;
    }
    // The state to return to, taken after loadSets() so that it holds the sets file's current
    // content. It reaches the history only once the import has succeeded.
    const SettingsUndo before{m_settings, m_local};
    const QScopedValueRollback<bool> replacing(m_replacingSettings, true);
    try {
        replaceSettings(imported.settings);
    } catch (const std::exception& e) {
        const Flash line(Flash::Kind::Error, L(QStringLiteral("設定を読み込めませんでした: %@"), describeError(e)));
        setFlash(line);
        return line;
    }
    setLocal([&](LocalPrefs& local) { local = imported.local; });
    const QString key = pushUndo(before);
    const Flash line(Flash::Kind::Done,
                     L(QStringLiteral("設定を読み込みました（%@）"), SettingsTransfer::summary(imported.settings)),
                     key);
    setFlash(line);
    return line;
}

void AppModel::replaceSettings(const AppSettings& settings)
{
    // Written even when equal: an import or its undo must leave exactly these settings in the file.
    SetsFile::save(settings, m_setsPath);
    // Comes after the save: if writing throws, the settings in memory and the shown calendars stay
    // as they were.
    setSettings(settings);
    setSetsProblem(std::nullopt);
    recolor();
    // The replaced settings may no longer hold the selected set. Its id is then cleared before the
    // events are loaded.
    if (const std::optional<QUuid> selected = selectedSetID()) {
        const bool exists = std::any_of(
            settings.sets.cbegin(), settings.sets.cend(), [&](const CalendarSet& s) { return s.id == *selected; });
        if (!exists)
            setSelectedSetID(std::nullopt);
    }
    reloadEvents(false);
}
