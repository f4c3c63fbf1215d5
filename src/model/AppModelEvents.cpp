// Writing single events and deleting events: each write goes through the source, ends with one result line and,
// when it can be undone, one entry of the history.

#include "model/AppModel.h"

#include "core/AppLocale.h"
#include "core/L.h"
#include "events/AlarmChoice.h"

namespace {

// Carries drafts and deletions to the event source, then brings selection, clipboard, history and
// shown range in line with the result. The source call comes first, inside a try block: a throw
// from a single write ends in an error line and false, while deleteMany collects the titles that
// failed and goes on. After a success the selection and the anchor are set before
// reloadEvents(false), so the reload already works with the new state. The request methods only
// check writability and park the events as pending; deleteEvent and deleteMany do not repeat that
// check.
QString untitled(const QString& title)
{
    return title.isEmpty() ? L(QStringLiteral("（名称未設定）")) : title;
}

} // namespace

// Only the start gets a day label; the end follows the dash as a time. allDayWord decides whether
// an all-day event also gets the word 終日: create() asks for it, save() does not.
QString AppModel::whenText(Instant start, Instant end, bool isAllDay, bool allDayWord)
{
    const QString day = QuickInput::dayLabel(start);
    if (isAllDay)
        return allDayWord ? day + QLatin1Char(' ') + L(QStringLiteral("終日")) : day;
    return day + QLatin1Char(' ') + timeLabel(start) + AppLocale::rangeDash() + timeLabel(end);
}

// An event whose calendar is not in calendars() counts as read-only.
bool AppModel::isWritable(const EventInfo& event) const
{
    for (const CalInfo& c : calendars()) {
        if (c.id == event.calendarID)
            return c.writable;
    }
    return false;
}

// The generic word stands in for an unknown calendar, so a message that quotes the name never
// shows empty quotes.
QString AppModel::calendarName(const EventInfo& event) const
{
    for (const CalInfo& c : calendars()) {
        if (c.id == event.calendarID)
            return c.ref.title;
    }
    return L(QStringLiteral("カレンダー"));
}

// True means that nothing failed, which includes a draft that changes nothing: that case writes no
// line, adds no history entry and does not reload. False comes back only when the source throws.
bool AppModel::save(const EventInfo& event, const EventDraft& draft, EditSpan span, const QString& verb)
{
    const EventDraft previous(event);
    if (draft == previous)
        return true;
    EventInfo saved;
    try {
        // From here on the saved event counts, not the one passed in: its id holds the start time,
        // so a moved event comes back under a new id.
        saved = source().update(event, draft, span);
    } catch (const std::exception& e) {
        // What the user typed comes back with the error, so a refused save loses none of it.
        m_rejectedSave = RejectedSave{event, draft, span};
        setFlash(Flash(Flash::Kind::Error, L(QStringLiteral("保存できませんでした: %@"), describeError(e))));
        reloadEvents(false);
        return false;
    }
    m_rejectedSave.reset();
    // Rules and alarms the app cannot write back would be lost by an undo: such a save ends the history.
    const bool undoable =
        !(previous.repeatChoice == RepeatChoice::Custom && draft.repeatChoice != RepeatChoice::Custom) &&
        !(previous.alarmMinutes == AlarmChoice::keep && draft.alarmMinutes != AlarmChoice::keep);
    const QString text = (verb.isEmpty() ? L(QStringLiteral("変更しました")) : verb) + QStringLiteral(": ") +
                         saved.title + QStringLiteral("（") + whenText(saved.start, saved.end, saved.isAllDay, false) +
                         QStringLiteral("）");
    if (undoable) {
        const QString key = pushUndo(RestoreEdit{saved, previous, span});
        setFlash(Flash(Flash::Kind::Done, text, key));
    } else {
        setFlash(Flash(Flash::Kind::Done, text));
        clearUndo();
    }
    // Compares with the id from before the write. Without the switch to the new id, the selection
    // of a moved event would point at an id that no longer exists.
    if (selectedEventID() == event.id()) {
        setSelectedEventID(saved.id());
        setSelectedDay(calendar().startOfDay(saved.start));
    }
    if (m_clipboard && m_clipboard->contains(event))
        setClipboard(m_clipboard->replacing(event, saved));
    // An event moved out of the shown range takes the view along, and this has to happen before
    // the reload below.
    if (!isShown(saved.start))
        setAnchor(calendar().startOfDay(saved.start));
    reloadEvents(false);
    return true;
}

// Returns false when the draft names no known calendar or when the source throws; in both cases
// history and view stay as they were.
bool AppModel::create(const EventDraft& draft)
{
    std::optional<CalInfo> cal;
    for (const CalInfo& c : calendars()) {
        if (c.id == draft.calendarID) {
            cal = c;
            break;
        }
    }
    // A draft made while there was no target calendar has no calendar id set and ends here too,
    // before the source is asked.
    if (!cal) {
        setFlash(Flash(Flash::Kind::Error, L(QStringLiteral("追加先のカレンダーを選択してください"))));
        return false;
    }
    QString id;
    try {
        id = source().create(draft);
    } catch (const std::exception& e) {
        setFlash(Flash(Flash::Kind::Error, L(QStringLiteral("追加できませんでした: %@"), describeError(e))));
        return false;
    }
    // Without this note, an event added to a calendar outside the current set would seem to have
    // vanished.
    const QString note =
        visibleCalendarIDs().contains(cal->id) ? QString() : L(QStringLiteral("（このセットでは表示されません）"));
    // The source hands back only an id, so the line is built from the draft.
    const QString text = L(QStringLiteral("「%@」に追加しました%@: %@ %@"),
                           cal->ref.title,
                           note,
                           whenText(draft.start, draft.end, draft.isAllDay, true),
                           untitled(draft.title));
    const QString key = pushUndo(RemoveAgain{{AddedEvent{id}}});
    setFlash(Flash(Flash::Kind::Done, text, key));
    if (!isShown(draft.start))
        setAnchor(calendar().startOfDay(draft.start));
    reloadEvents(false);
    return true;
}

void AppModel::dropFromClipboard(const EventInfo& event)
{
    // Passes eventID and not id(), which also holds the start, so the removal is not tied to one
    // occurrence.
    if (m_clipboard)
        setClipboard(m_clipboard->removing(event.eventID));
}

bool AppModel::deleteEvent(const EventInfo& event, EditSpan span)
{
    DeletedEvent deleted;
    try {
        deleted = source().remove(event, span);
    } catch (const std::exception& e) {
        setFlash(Flash(Flash::Kind::Error, L(QStringLiteral("削除できませんでした: %@"), describeError(e))));
        return false;
    }
    // The deleted event must leave the selection. With primary A and extras B and C, deleting A
    // makes B the primary and leaves C as the only extra; with no extras, promoted stays empty and
    // the selection is cleared.
    if (selectedEventID() == event.id()) {
        QSet<QString> extra = extraSelected();
        std::optional<QString> promoted;
        if (!extra.isEmpty()) {
            // Any other selected event may become the primary; the smallest id keeps the choice repeatable.
            promoted = *std::min_element(extra.cbegin(), extra.cend());
            extra.remove(*promoted);
        }
        setExtraSelected(extra);
        setSelectedEventID(promoted);
    } else if (extraSelected().contains(event.id())) {
        QSet<QString> extra = extraSelected();
        extra.remove(event.id());
        setExtraSelected(extra);
    }
    dropFromClipboard(event);
    const QString key = pushUndo(RestoreDeleted{{deleted}});
    setFlash(Flash(Flash::Kind::Done, L(QStringLiteral("削除しました: %@"), event.title), key));
    reloadEvents(false);
    return true;
}

// Deletes one by one, so a failure does not stop the rest, and puts all successes into a single
// history entry that one undo restores.
void AppModel::deleteMany(const QList<EventInfo>& events)
{
    QList<DeletedEvent> deleted;
    QStringList failed;
    for (const EventInfo& event : events) {
        try {
            deleted << source().remove(event, EditSpan::ThisEvent);
            // Runs only after remove() has returned, so an event that could not be deleted stays
            // in the clipboard.
            dropFromClipboard(event);
        } catch (const std::exception&) {
            failed << event.title;
        }
    }
    clearEventSelection();
    // Stays empty when nothing was deleted; the line then carries no undo key.
    std::optional<QString> key;
    if (!deleted.isEmpty())
        key = pushUndo(RestoreDeleted{deleted});
    const QString count = QString::number(deleted.size());
    if (failed.isEmpty())
        setFlash(Flash(Flash::Kind::Done, L(QStringLiteral("%@件の予定を削除しました"), count), key));
    else
        setFlash(Flash(
            Flash::Kind::Error,
            L(QStringLiteral("%@件を削除しました。削除できなかったもの: %@"), count, failed.join(QStringLiteral("、"))),
            key));
    reloadEvents(false);
}

void AppModel::requestDelete(const EventInfo& event)
{
    if (isWritable(event)) {
        setPendingDelete(event);
        return;
    }
    setFlash(Flash(Flash::Kind::Error,
                   L(QStringLiteral("「%@」は書き込めないカレンダーなので、削除できません"), calendarName(event))));
}

// False means only that nothing was selected. A refusal that shows an error line still returns
// true, because the command was dealt with.
bool AppModel::requestDeleteSelected()
{
    const QList<EventInfo> selected = selectedEvents();
    if (selected.size() < 2) {
        const std::optional<EventInfo> event = selectedEvent();
        if (!event)
            return false;
        requestDelete(*event);
        return true;
    }
    // Read-only events drop out without a message as long as one writable event is left: of three
    // selected with one read-only, two become pending.
    QList<EventInfo> writable;
    for (const EventInfo& e : selected) {
        if (isWritable(e))
            writable << e;
    }
    if (writable.isEmpty())
        setFlash(Flash(Flash::Kind::Error,
                       L(QStringLiteral("選んだ予定は、どれも書き込めないカレンダーにあるので削除できません"))));
    else
        setPendingBulkDelete(writable);
    return true;
}
