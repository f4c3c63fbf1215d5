// Moving, shifting, duplicating and copying events, and the ghosts the views draw while something is dragged or a
// repeat rule is edited. Single-event writes go through save() and create(), so they share their lines and entries.

#include "model/AppModel.h"

#include "core/L.h"
#include "editing/RepeatGhosts.h"

namespace {

// Turns drags, shifts and copies into drafts and gets them written. A drag lives as a DayMove that
// movePreview draws, until finishDragMove clears it and chooses between a copy, a pending shift
// and a save. movedDraft counts in calendar days and clock minutes, whereas shift and shiftMany
// take seconds, and the two differ across a clock change. Bulk moves run through moveEach, which
// writes to the source directly; its callers then set the selection, show one line and reload once
// for the whole batch.
EventInfo ghostOf(const QString& id, const QString& title, Instant start, Instant end, const EventInfo& like)
{
    EventInfo ghost;
    ghost.eventID = id;
    ghost.title = title;
    ghost.start = start;
    ghost.end = end;
    ghost.isAllDay = like.isAllDay;
    ghost.location = like.location;
    ghost.calendarID = like.calendarID;
    return ghost;
}

qint64 ms(double seconds)
{
    return static_cast<qint64>(std::llround(seconds * 1000.0));
}

} // namespace

void AppModel::dragMove(const EventInfo& event, Instant from, Instant to)
{
    const AppCalendar& cal = calendar();
    // Both ends are taken back to the start of their day, so the hour of the grab does not matter:
    // Tuesday 15:00 to Thursday 09:00 is two days.
    const DayMove move{event, cal.daysBetween(cal.startOfDay(from), cal.startOfDay(to))};
    // Pointer movement within the same day changes nothing and sets no new state.
    if (dayMove() != move)
        setDayMove(move);
}

void AppModel::finishDragMove()
{
    const std::optional<DayMove> move = dayMove();
    if (!move)
        return;
    // Cleared before anything else, so the ghost also goes away when the event was dropped on its
    // own day. The local copy keeps the event for the code below.
    setDayMove(std::nullopt);
    if (move->days == 0)
        return;
    const EventInfo& event = move->event;
    // The shift in real seconds, which duplicate and ShiftRequest expect. Across a clock change
    // one day is not 86400.
    const double delta = event.start.secsTo(calendar().add(CalUnit::Day, move->days, event.start));
    // The modifier is read at the drop, so its state at that moment decides. Copying comes before
    // the recurring case because a copy drops the repeat rule and leaves no question of which
    // occurrences to change.
    if (m_copyModifier && m_copyModifier())
        duplicate(event, delta);
    else if (event.isRecurring)
        setPendingShift(ShiftRequest{event, delta, delta});
    else
        save(event, movedDraft(event, move->days, 0), EditSpan::ThisEvent, L(QStringLiteral("移動しました")));
}

EventDraft AppModel::movedDraft(const EventInfo& event, int days, int minutes) const
{
    // Days by the calendar and minutes by the clock, for both ends: a day is a day also when the clocks change
    // on it, so an all-day event still covers exactly its new day.
    const AppCalendar& cal = calendar();
    EventDraft draft(event);
    draft.start = cal.add(CalUnit::Day, days, event.start).addMs(qint64(minutes) * 60'000);
    draft.end = cal.add(CalUnit::Day, days, event.end).addMs(qint64(minutes) * 60'000);
    return draft;
}

bool AppModel::isMoving(const EventInfo& event) const
{
    // Compares id(), which includes the start, so other occurrences of the same series do not
    // count as moving. A drag back to its own day does not count either.
    return m_dayMove && m_dayMove->days != 0 && m_dayMove->event.id() == event.id();
}

std::optional<EventInfo> AppModel::movePreview() const
{
    if (!m_dayMove || m_dayMove->days == 0)
        return std::nullopt;
    const EventInfo& e = m_dayMove->event;
    const Instant start = calendar().add(CalUnit::Day, m_dayMove->days, e.start);
    // The ghost keeps the event's elapsed length: its end is the new start plus the old end minus
    // the old start.
    return ghostOf(QString::fromLatin1(movePreviewID), e.title, start, start.addMs(e.end.ms() - e.start.ms()), e);
}

QList<EventInfo> AppModel::repeatPreview() const
{
    if (!m_repeatDraft)
        return {};
    return RepeatGhosts::make(*m_repeatDraft, m_repeatDraftIsNew, visibleRange(), calendar());
}

QList<EventInfo> AppModel::ghostEvents() const
{
    QList<EventInfo> out;
    if (const std::optional<EventInfo> drag = dragPreview())
        out << *drag;
    if (const std::optional<EventInfo> move = movePreview())
        out << *move;
    return out + repeatPreview();
}

bool AppModel::isGhost(const EventInfo& event)
{
    return event.eventID == QLatin1String(movePreviewID) || event.eventID == QLatin1String(repeatPreviewID);
}

// Both amounts are in seconds. Equal values move the event and different ones change its length;
// either way save() does the writing, so undo and clipboard are handled there.
bool AppModel::shift(const EventInfo& event, double startBy, double endBy, EditSpan span)
{
    EventDraft draft(event);
    draft.start = event.start.addMs(ms(startBy));
    if (startBy != endBy) {
        // A resize can never push the end before the start: for 10:00 to 10:30 with the end moved
        // by -3600, the result would be 09:30, so the end becomes the start plus the minimum
        // length.
        draft.end = std::max(event.end.addMs(ms(endBy)), draft.start.addMs(kMinimumLength * 1000));
    } else if (event.isAllDay) {
        // An all-day event moves by whole days: the seconds of its first day's move, which differ from the other
        // days' on a clock change, must not push its end into the day after.
        const AppCalendar& cal = calendar();
        // Turns the seconds back into whole days. A first day of 23 hours gives 82800 seconds,
        // which land on the next midnight, so this counts one day and moves both ends by it.
        draft = movedDraft(event, cal.daysBetween(cal.startOfDay(event.start), cal.startOfDay(draft.start)), 0);
    } else {
        draft.end = event.end.addMs(ms(endBy));
    }
    const QString verb = startBy == 0 ? L(QStringLiteral("長さを変更しました")) : L(QStringLiteral("移動しました"));
    return save(event, draft, span, verb);
}

// A copy stays in the event's own calendar if that is writable and otherwise goes to the target
// calendar. With neither, the id is empty.
QString AppModel::copyCalendarID(const EventInfo& event) const
{
    for (const CalInfo& c : calendars()) {
        if (c.id == event.calendarID && c.writable)
            return c.id;
    }
    const std::optional<CalInfo> target = targetCalendar();
    return target ? target->id : QString();
}

void AppModel::duplicate(const EventInfo& event, double startBy)
{
    EventDraft draft(event);
    draft.start = event.start.addMs(ms(startBy));
    draft.end = event.end.addMs(ms(startBy));
    // Copying one occurrence gives a single event and not a second series.
    draft.repeatChoice = RepeatChoice::None;
    draft.calendarID = copyCalendarID(event);
    createCopies({{event, draft}}, CopyKind::Duplicate);
}

void AppModel::createCopies(const QList<CopyPair>& pairs, CopyKind kind)
{
    if (pairs.isEmpty())
        return;
    // No hosted-calendar backend exists in this edition, so every copy goes through the source.
    if (pairs.size() == 1) {
        // A single copy takes the path of a new event and gets the line and history entry of
        // create(), so kind plays no part in it.
        create(pairs.front().second);
        return;
    }
    QList<EventDraft> drafts;
    for (const CopyPair& pair : pairs)
        drafts << pair.second;
    finishCopies(drafts, kind);
}

// Creates the drafts one by one and goes on after a failure, so one refused copy does not cost the
// others.
void AppModel::finishCopies(const QList<EventDraft>& drafts, CopyKind kind)
{
    QStringList created;
    QStringList failed;
    for (const EventDraft& draft : drafts) {
        try {
            created << source().create(draft);
        } catch (const std::exception&) {
            failed << draft.title;
        }
    }
    // The first draft is passed on even if it was the one that failed: it decides where the view
    // goes.
    reportCopies(created, failed, kind, drafts.isEmpty() ? std::nullopt : std::optional<EventDraft>(drafts.front()));
}

void AppModel::reportCopies(const QStringList& created,
                            const QStringList& failed,
                            CopyKind kind,
                            const std::optional<EventDraft>& first)
{
    std::optional<QString> key;
    // All copies share one entry, so a single undo removes the whole batch. With nothing created
    // there is neither entry nor key.
    if (!created.isEmpty()) {
        RemoveAgain entry;
        for (const QString& id : created)
            entry.removals << AddedEvent{id};
        key = pushUndo(entry);
    }
    const bool paste = kind == CopyKind::Paste;
    QString text;
    // The title is shown only for one copy without failures; any other outcome shows the number
    // created.
    if (created.size() == 1 && failed.isEmpty()) {
        const QString name = first && !first->title.isEmpty() ? first->title : L(QStringLiteral("（名称未設定）"));
        text = paste ? L(QStringLiteral("貼り付けました: %@"), name) : L(QStringLiteral("複製しました: %@"), name);
    } else {
        const QString count = QString::number(created.size());
        text = paste ? L(QStringLiteral("%@件の予定を貼り付けました"), count)
                     : L(QStringLiteral("%@件の予定を複製しました"), count);
    }
    if (!failed.isEmpty())
        text += L(QStringLiteral("（作成できなかったもの: %@）"), failed.join(QStringLiteral("、")));
    // One failure is enough to make the line an error, but it still carries the undo key for the
    // copies that did succeed.
    setFlash(Flash(failed.isEmpty() ? Flash::Kind::Done : Flash::Kind::Error, text, key));
    if (first && !isShown(first->start))
        setAnchor(calendar().startOfDay(first->start));
    reloadEvents(false);
}

// Writes the draft that change returns for each event. An empty result skips the event without
// counting it, whereas read-only, recurring and failed events add to unchanged.
BulkMove AppModel::moveEach(const QList<EventInfo>& events,
                            const std::function<std::optional<EventDraft>(const EventInfo&)>& change)
{
    BulkMove result;
    for (const EventInfo& event : events) {
        std::optional<EventDraft> draft = change(event);
        if (!draft)
            continue;
        if (!isWritable(event) || event.isRecurring) {
            ++result.unchanged;
            continue;
        }
        try {
            const EventInfo updated = source().update(event, *draft, EditSpan::ThisEvent);
            // Collects the id after the update, because a new start gives a new id and selectMoved
            // needs one that exists.
            result.moved << updated.id();
            // The clipboard must follow the moved event too, or it would go on holding the state
            // from before.
            if (m_clipboard && m_clipboard->contains(event))
                setClipboard(m_clipboard->replacing(event, updated));
        } catch (const std::exception&) {
            ++result.unchanged;
        }
    }
    // Bulk moves cannot be undone; one that moved nothing leaves the history as it was.
    if (!result.moved.isEmpty())
        clearUndo();
    return result;
}

// The first moved event becomes the primary and the rest the extras; an empty list clears both.
void AppModel::selectMoved(const QStringList& moved)
{
    setSelectedEventID(moved.isEmpty() ? std::nullopt : std::optional<QString>(moved.front()));
    // The offset is limited to the list size: for an empty list begin() + 0 equals end(), while
    // begin() + 1 would run past it.
    setExtraSelected(QSet<QString>(moved.begin() + std::min<qsizetype>(1, moved.size()), moved.end()));
}

QString AppModel::unchangedNote(int unchanged)
{
    return unchanged > 0
               ? L(QStringLiteral("（繰り返しの予定・書き込めない予定など%@件はそのまま）"), QString::number(unchanged))
               : QString();
}

// Shifts both ends by the same elapsed time, which keeps the length. Across a clock change the
// wall time can differ, which shiftManyDays avoids.
void AppModel::shiftMany(const QList<EventInfo>& events, const std::function<double(const EventInfo&)>& delta)
{
    shiftManyTo(events, [&](const EventInfo& e) {
        EventDraft draft(e);
        const qint64 by = ms(delta(e));
        draft.start = e.start.addMs(by);
        draft.end = e.end.addMs(by);
        return draft;
    });
}

// Shared ending of the bulk shifts. Here every event gets a draft, so each one ends up as either
// moved or unchanged.
void AppModel::shiftManyTo(const QList<EventInfo>& events, const std::function<EventDraft(const EventInfo&)>& moved)
{
    const BulkMove result = moveEach(events, [&](const EventInfo& e) -> std::optional<EventDraft> { return moved(e); });
    // Runs even when nothing moved, and the selection is then cleared.
    selectMoved(result.moved);
    setFlash(Flash(result.moved.isEmpty() ? Flash::Kind::Error : Flash::Kind::Done,
                   L(QStringLiteral("%@件の予定を移動しました%@"),
                     QString::number(result.moved.size()),
                     unchangedNote(result.unchanged))));
    reloadEvents(false);
}

void AppModel::shiftMany(const QList<EventInfo>& events, double seconds)
{
    shiftMany(events, [seconds](const EventInfo&) { return seconds; });
}

void AppModel::shiftManyDays(const QList<EventInfo>& events, int days)
{
    // Moves by calendar days, so 10:00 stays 10:00 after a clock change, where adding 86400
    // seconds could give 11:00 or 09:00.
    shiftManyTo(events, [this, days](const EventInfo& e) { return movedDraft(e, days, 0); });
}

void AppModel::moveToCalendar(const EventInfo& event, const QString& calendarID)
{
    // Choosing the calendar the event is already in is not a change, and no line is shown.
    if (event.calendarID == calendarID)
        return;
    EventDraft draft(event);
    draft.calendarID = calendarID;
    save(event, draft, EditSpan::ThisEvent, L(QStringLiteral("カレンダーを変更しました")));
}

void AppModel::moveManyToCalendar(const QList<EventInfo>& events, const QString& calendarID)
{
    const BulkMove result = moveEach(events, [&](const EventInfo& e) -> std::optional<EventDraft> {
        // Events already in the target are skipped and not reported: of five with two already
        // there and one recurring, the line can say two moved and one unchanged.
        if (e.calendarID == calendarID)
            return std::nullopt;
        EventDraft draft(e);
        draft.calendarID = calendarID;
        return draft;
    });
    // If nothing moved, the selection is kept, unlike in shiftManyTo.
    if (!result.moved.isEmpty())
        selectMoved(result.moved);
    QString name = L(QStringLiteral("カレンダー"));
    for (const CalInfo& c : calendars()) {
        if (c.id == calendarID) {
            name = c.ref.title;
            break;
        }
    }
    setFlash(Flash(result.moved.isEmpty() ? Flash::Kind::Error : Flash::Kind::Done,
                   L(QStringLiteral("%@件の予定を「%@」に移動しました%@"),
                     QString::number(result.moved.size()),
                     name,
                     unchangedNote(result.unchanged))));
    reloadEvents(false);
}

// Answers false for every id, in keeping with createCopies, which sends all copies through the
// source.
bool AppModel::isGoogle(const QString& calendarID) const
{
    Q_UNUSED(calendarID);
    return false;
}
