// The commands the keyboard and the menus run on the selection: stepping through events and days, opening,
// new events, duplicates, nudges and resizes, the text size, and the jumps to a date or to another occurrence.

#include "model/AppModel.h"

#include "core/AppLocale.h"
#include "core/L.h"
#include "input/DateParser.h"

#include <algorithm>

// Resolves each command against the shown events or the selection, then hands over to the editor,
// to save() and shift(), or, for a recurring event, to a pending shift. Edits of one event first
// pass editableSelection, which shows the refusal itself, so callers just return on an empty
// result. After a write, reselect looks through events(), so it relies on the reload that save()
// has done by then. The date commands share dateOfText, and goToOccurrence queries the source
// because the wanted occurrence may lie outside the loaded range.
QList<EventInfo> AppModel::shownEvents() const
{
    if (viewMode() == ViewMode::Year)
        return {};
    const TimeRange range = shownRange();
    QList<EventInfo> out;
    for (const EventInfo& e : events()) {
        // Both comparisons are strict: an event that ends exactly when the range starts is left
        // out, while one that began earlier and runs into the range is kept.
        if (e.start < range.end && e.end > range.start)
            out << e;
    }
    return out;
}

// Steps through the shown events in time order and wraps at both ends. When the selected event is
// not among them, the search starts from the keyboard day.
void AppModel::selectEvent(int step)
{
    QList<EventInfo> list = shownEvents();
    if (list.isEmpty())
        return;
    // Title and id break ties between equal starts, so stepping visits simultaneous events in the
    // same order after every reload.
    std::stable_sort(list.begin(), list.end(), [](const EventInfo& a, const EventInfo& b) {
        if (a.start != b.start)
            return a.start < b.start;
        if (a.title != b.title)
            return a.title < b.title;
        return a.id() < b.id();
    });
    const qsizetype count = list.size();
    qsizetype index = -1;
    for (qsizetype i = 0; i < count; ++i) {
        if (selectedEventID() == list[i].id())
            index = i;
    }
    qsizetype chosen = 0;
    if (index >= 0) {
        // The remainder of a negative number is negative in C++, hence the added count: with 5
        // events, stepping back from index 0 gives (-1 + 5) % 5 = 4, the last one.
        chosen = ((index + step) % count + count) % count;
    } else {
        const Instant day = keyboardDay();
        if (step > 0) {
            const auto it =
                std::find_if(list.cbegin(), list.cend(), [&](const EventInfo& e) { return e.start >= day; });
            // Forward takes the first event starting on or after the day and wraps to the first of
            // the list if there is none.
            chosen = it == list.cend() ? 0 : it - list.cbegin();
        } else {
            const auto it =
                std::find_if(list.crbegin(), list.crend(), [&](const EventInfo& e) { return e.start < day; });
            // Turns the reverse iterator's offset into a forward index: with 5 events, an offset
            // of 1 from the back is 5 - 1 - 1 = 3. No match wraps to the last event.
            chosen = it == list.crend() ? count - 1 : count - 1 - (it - list.crbegin());
        }
    }
    const EventInfo& event = list[chosen];
    if (!extraSelected().isEmpty())
        setExtraSelected({});
    setSelectedEventID(event.id());
    // An event that began before the shown range selects the first shown day instead of a day off
    // the screen.
    setSelectedDay(calendar().startOfDay(std::max(shownRange().start, event.start)));
}

void AppModel::moveSelectedDay(int days)
{
    selectDay(calendar().add(CalUnit::Day, days, keyboardDay()));
}

void AppModel::openSelected()
{
    if (const std::optional<EventInfo> event = selectedEvent())
        setEditingEvent(event);
    else
        beginNewFromKeyboard();
}

// Views other than day and week start an all-day event, and no hour is worked out for them.
void AppModel::beginNewFromKeyboard()
{
    const AppCalendar& cal = calendar();
    const Instant day = keyboardDay();
    if (viewMode() != ViewMode::Day && viewMode() != ViewMode::Week) {
        beginNew(day, true);
        return;
    }
    // Ten o'clock, except today, where the next full hour is used: 14:20 gives 15. The cap keeps
    // 23:30 at 23 instead of hour 24.
    int hour = 10;
    const Instant now = m_clock();
    if (cal.isSameDay(day, now))
        hour = std::min(cal.parts(now).hour + 1, 23);
    beginNew(cal.atTime(cal.startOfDay(day), hour, 0), false);
}

// Returns the event only if one is selected and its calendar is writable. The verb is spliced into
// both messages, so callers pass a form that fits before 予定 and before こと, such as 移動する.
std::optional<EventInfo> AppModel::editableSelection(const QString& verb)
{
    const std::optional<EventInfo> event = selectedEvent();
    if (!event) {
        setFlash(Flash(Flash::Kind::Error, L(QStringLiteral("%@予定を選択してください"), verb)));
        return std::nullopt;
    }
    if (!isWritable(*event)) {
        setFlash(Flash(
            Flash::Kind::Error,
            L(QStringLiteral("「%@」は書き込めないカレンダーなので、%@ことができません"), calendarName(*event), verb)));
        return std::nullopt;
    }
    return event;
}

void AppModel::duplicateSelected()
{
    if (const std::optional<EventInfo> event = editableSelection(L(QStringLiteral("複製する"))))
        duplicate(*event, 0);
}

void AppModel::nudgeSelected(int days, int minutes)
{
    QList<EventInfo> events = selectedEvents();
    if (events.size() > 1) {
        // Minutes mean nothing to an all-day event; these leave the batch here and are not counted
        // as unchanged later.
        if (minutes != 0)
            events.removeIf([](const EventInfo& e) { return e.isAllDay; });
        shiftManyTo(events, [&](const EventInfo& e) { return movedDraft(e, days, minutes); });
        return;
    }
    const std::optional<EventInfo> event = editableSelection(L(QStringLiteral("移動する")));
    if (!event || (event->isAllDay && days == 0))
        return;
    const EventDraft draft = movedDraft(*event, days, event->isAllDay ? 0 : minutes);
    // The real seconds between both starts, not days times 86400: one day across a spring clock
    // change can be 82800.
    const double delta = event->start.secsTo(draft.start);
    if (delta == 0)
        return;
    // A recurring event is not written here: the request waits until it is known which occurrences
    // the move is for. Equal deltas for start and end mark it as a move.
    if (event->isRecurring) {
        setPendingShift(ShiftRequest{*event, delta, delta});
        return;
    }
    save(*event, draft, EditSpan::ThisEvent, L(QStringLiteral("移動しました")));
    reselect(event->eventID, draft.start);
}

void AppModel::resizeSelected(int minutes)
{
    const std::optional<EventInfo> event = editableSelection(L(QStringLiteral("長さを変更する")));
    if (!event || event->isAllDay)
        return;
    const double by = minutes * 60.0;
    // Stops before writing when the result would be shorter than the minimum; shift() would
    // otherwise clamp the end and save that.
    if (event->end.addMs(qint64(minutes) * 60'000) < event->start.addMs(kMinimumLength * 1000))
        return;
    if (event->isRecurring) {
        setPendingShift(ShiftRequest{*event, 0, by});
        return;
    }
    shift(*event, 0, by, EditSpan::ThisEvent);
    reselect(event->eventID, event->start);
}

// Rebuilds the id an event has after its start moved, eventID@seconds. If no loaded event carries
// it, the selection stays as it is.
void AppModel::reselect(const QString& eventID, Instant start)
{
    const QString id = eventID + QLatin1Char('@') + QString::number(start.wholeSecs());
    for (const EventInfo& e : events()) {
        if (e.id() == id) {
            setSelectedEventID(id);
            setSelectedDay(calendar().startOfDay(e.start));
            return;
        }
    }
}

void AppModel::bumpTextSize(int step)
{
    const QList<LocalPrefs::TextSize> sizes = LocalPrefs::textSizes();
    const qsizetype at = sizes.indexOf(m_local.textSize);
    // Steps past either end stay at the end. A size missing from the list gives index -1, and a
    // single step either way then lands on the first size.
    const qsizetype next = std::clamp<qsizetype>(at + step, 0, sizes.size() - 1);
    if (next != at)
        setLocal([&](LocalPrefs& local) { local.textSize = sizes[next]; });
}

std::optional<Instant> AppModel::dateOfText(const QString& text) const
{
    const QString trimmed = QuickInput::trimHorizontal(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    const ParsedEvent parsed = parseLine(trimmed);
    // A start alone is not enough; the text itself must name a date.
    if (!parsed.hasDate || !parsed.start)
        return std::nullopt;
    return calendar().startOfDay(*parsed.start);
}

// Blank text previews the picked day, and text that gives no date returns the error message with
// the flag set to true.
AppModel::DatePreview AppModel::goToDatePreview(const QString& text, Instant picked) const
{
    const std::optional<Instant> day = dateOfText(text);
    if (!day && !QuickInput::trimHorizontal(text).isEmpty())
        return {L(QStringLiteral("日付の形式が正しくありません")), true};
    const Instant today = calendar().startOfDay(m_clock());
    return {L(QStringLiteral("return で%@へ"), dayLabel(day.value_or(picked), today, calendar())), false};
}

bool AppModel::goToDate(const QString& text)
{
    const std::optional<Instant> day = dateOfText(text);
    if (!day)
        return false;
    selectDay(*day);
    return true;
}

// Only the sign of step matters: it goes to the nearest earlier or later occurrence and searches
// at most a year away.
void AppModel::goToOccurrence(int step)
{
    const std::optional<EventInfo> event = selectedEvent();
    if (!event || !event->isRecurring) {
        setFlash(Flash(Flash::Kind::Error, L(QStringLiteral("繰り返しの予定を選択してください"))));
        return;
    }
    const AppCalendar& cal = calendar();
    const Instant from = step < 0 ? cal.add(CalUnit::Year, -1, event->start) : event->start;
    const Instant to = step < 0 ? event->end : cal.add(CalUnit::Year, 1, event->end);
    QList<EventInfo> others;
    for (const EventInfo& e : loadEvents(from, to, {event->calendarID})) {
        // Occurrences of a series share eventID and differ in id(), so this keeps the series
        // without the selected occurrence.
        if (e.eventID == event->eventID && e.id() != event->id())
            others << e;
    }
    std::stable_sort(
        others.begin(), others.end(), [](const EventInfo& a, const EventInfo& b) { return a.start < b.start; });
    std::optional<EventInfo> found;
    if (step < 0) {
        // The list ascends, so going back the last match is the nearest one, while going forward
        // the loop can stop at the first.
        for (const EventInfo& e : others) {
            if (e.start < event->start)
                found = e;
        }
    } else {
        for (const EventInfo& e : others) {
            if (e.start > event->start) {
                found = e;
                break;
            }
        }
    }
    if (!found) {
        setFlash(Flash(Flash::Kind::Error,
                       step < 0 ? L(QStringLiteral("過去1年に、前の回はありません"))
                                : L(QStringLiteral("この先1年に、次の回はありません"))));
        return;
    }
    showSearchResult(*found);
}
