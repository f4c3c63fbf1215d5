/*
 * Holds one event draft and applies the rules that keep its times, alert and repeat consistent as
 * controls change it. With a source event, the queries compare a fresh draft of that event with
 * the edited one to decide what saving involves; without one they report nothing changed. Two
 * snapshots let edits be undone: the timed start and end from before all-day was switched on, and
 * the repeat rule from before its popover opened. openRepeat must run before closeRepeat(false)
 * for there to be a rule to restore.
 */
#include "editor/EditorState.h"

#include <algorithm>

namespace {

constexpr double kMinimumLengthSecs = 900;
constexpr int kCountEnd = 10;
constexpr int kUntilMonths = 3;
constexpr int kNewTimedStartHour = 10;
constexpr int kNewTimedEndHour = 11;

} // namespace

EditorState::EditorState(const EventInfo& event,
                         const AppCalendar& calendar,
                         std::optional<int> alarmTimed,
                         std::optional<int> alarmAllDay)
    : m_calendar(calendar), m_alarmTimed(alarmTimed), m_alarmAllDay(alarmAllDay), m_event(event),
      m_draft(EventDraft(event).withoutGoogle())
{
}

EditorState::EditorState(const EventDraft& draft,
                         const AppCalendar& calendar,
                         std::optional<int> alarmTimed,
                         std::optional<int> alarmAllDay)
    : m_calendar(calendar), m_alarmTimed(alarmTimed), m_alarmAllDay(alarmAllDay), m_draft(draft)
{
}

bool EditorState::repeatChanged() const
{
    // A custom rule counts as unchanged whatever the other repeat fields hold.
    if (!m_event || m_draft.repeatChoice == RepeatChoice::Custom)
        return false;
    return !EventDraft(*m_event).sameRepeat(m_draft);
}

bool EditorState::invalid() const
{
    // All-day drafts compare days only, so starting and ending on the same day is valid, while a
    // timed draft of zero length is not.
    if (m_draft.isAllDay)
        return m_calendar.startOfDay(m_draft.end) < m_calendar.startOfDay(m_draft.start);
    return m_draft.end <= m_draft.start;
}

bool EditorState::unchanged() const
{
    // Both sides are stripped because the constructor already stripped the draft; comparing with
    // the full event could report a change nobody made.
    return m_event && m_draft.withoutGoogle() == EventDraft(*m_event).withoutGoogle();
}

EditorState::SaveStep EditorState::saveStep() const
{
    if (m_event && m_event->isRecurring && !unchanged())
        return SaveStep::AskSpan;
    return SaveStep::SaveThisEvent;
}

Instant EditorState::endOfDay(Instant t) const
{
    // Stepping back one second from the next day's start gives the right end on days of 23 or 25
    // hours too.
    return m_calendar.add(CalUnit::Day, 1, m_calendar.startOfDay(t)).addSecs(-1);
}

Instant EditorState::endDay() const
{
    // An end at midnight belongs to the day before: 00:00 on the 5th becomes 23:59:59 on the 4th.
    // Without a positive length the end is used as it is, so the result can't slip a day earlier.
    const Instant last = m_draft.end > m_draft.start ? m_draft.end.addSecs(-1) : m_draft.end;
    return m_calendar.startOfDay(last);
}

void EditorState::setEndDay(Instant day)
{
    m_draft.end = endOfDay(day);
}

bool EditorState::inTable(const QList<AlarmChoice::Entry>& table, int minutes)
{
    for (const auto& entry : table) {
        if (entry.first == minutes)
            return true;
    }
    return false;
}

QList<AlarmChoice::Entry> EditorState::alarmChoices() const
{
    QList<AlarmChoice::Entry> list = m_draft.isAllDay ? AlarmChoice::allDay() : AlarmChoice::timed();
    const bool listed = std::any_of(
        list.cbegin(), list.cend(), [&](const AlarmChoice::Entry& e) { return e.first == m_draft.alarmMinutes; });
    if (!listed)
        list.append({m_draft.alarmMinutes, AlarmChoice::label(m_draft.alarmMinutes, m_draft.isAllDay)});
    return list;
}

void EditorState::setAllDay(bool on)
{
    const Instant day = m_calendar.startOfDay(m_draft.start);
    if (on) {
        // Only the switch from timed to all-day takes the snapshot; a repeated call would
        // otherwise save the all-day bounds over the real times.
        if (!m_draft.isAllDay)
            m_timedBefore = std::pair{m_draft.start, m_draft.end};
        m_draft.start = day;
        m_draft.end = endOfDay(day);
    } else if (!m_timedBefore) {
        m_draft.start = m_calendar.atTime(day, kNewTimedStartHour, 0);
        m_draft.end = m_calendar.atTime(day, kNewTimedEndHour, 0);
    } else {
        // The old clock time and length return on the draft's current day: 14:30–16:00 on the 3rd,
        // moved to the 5th while all-day, comes back as 14:30–16:00 on the 5th.
        const auto [start, end] = *m_timedBefore;
        const DateParts clock = m_calendar.parts(start);
        m_draft.start = m_calendar.atTime(day, clock.hour, clock.minute, clock.second);
        m_draft.end = m_draft.start.addMs(end.ms() - start.ms());
    }
    m_draft.isAllDay = on;

    // An alert offered for the new kind stays; one that isn't gives way to that kind's default. No
    // alert and the keep value are left alone.
    const std::optional<int> minutes = m_draft.alarmMinutes;
    if (minutes && *minutes != AlarmChoice::keep &&
        !inTable(on ? AlarmChoice::allDay() : AlarmChoice::timed(), *minutes))
        m_draft.alarmMinutes = on ? m_alarmAllDay : m_alarmTimed;
}

void EditorState::setStartDay(Instant day)
{
    // Counted before the start is overwritten. Moving the start from the 3rd to the 6th takes an
    // end at 09:00 on the 4th to 09:00 on the 7th.
    const int days = m_calendar.daysBetween(m_draft.start, day);
    m_draft.start = day;
    m_draft.end = m_calendar.add(CalUnit::Day, days, m_draft.end);
}

void EditorState::setStart(Instant start)
{
    const qint64 length = m_draft.end.ms() - m_draft.start.ms();
    m_draft.start = start;
    // The minimum also repairs a zero or negative length: an end before the start becomes start
    // plus 900,000 ms.
    m_draft.end = start.addMs(std::max<qint64>(length, qint64(kMinimumLengthSecs * 1000)));
}

void EditorState::setRepeat(RepeatChoice choice)
{
    if (choice == RepeatChoice::Every) {
        openRepeat();
        return;
    }
    m_draft.repeatChoice = choice;
}

void EditorState::openRepeat()
{
    m_repeatBefore = std::tuple{m_draft.repeatChoice, m_draft.repeatFreq, m_draft.repeatInterval};
    // A fixed choice is spelled out as frequency and interval so the popover opens on the rule in
    // force. The snapshot above must come first, as these lines overwrite it.
    if (const auto fixed = RepeatChoices::fixed(m_draft.repeatChoice)) {
        m_draft.repeatFreq = fixed->first;
        m_draft.repeatInterval = fixed->second;
    }
    m_draft.repeatChoice = RepeatChoice::Every;
    m_editRepeat = true;
}

void EditorState::closeRepeat(bool confirmed)
{
    if (confirmed)
        m_draft.repeatChoice = RepeatChoices::preset(m_draft.repeatFreq, m_draft.repeatInterval);
    else if (m_repeatBefore)
        std::tie(m_draft.repeatChoice, m_draft.repeatFreq, m_draft.repeatInterval) = *m_repeatBefore;
    // With the snapshot gone, a later unconfirmed close leaves the draft as it stands.
    m_repeatBefore.reset();
    m_editRepeat = false;
}

void EditorState::setRepeatEnd(RepeatEnd::Kind kind)
{
    // Choosing the current kind again must not reset a count or date already entered to the
    // defaults below.
    if (m_draft.repeatEnd.kind == kind)
        return;
    switch (kind) {
    case RepeatEnd::Kind::Never:
        m_draft.repeatEnd = RepeatEnd::never();
        break;
    case RepeatEnd::Kind::Count:
        m_draft.repeatEnd = RepeatEnd::after(kCountEnd);
        break;
    case RepeatEnd::Kind::Until:
        m_draft.repeatEnd =
            RepeatEnd::upTo(m_calendar.add(CalUnit::Month, kUntilMonths, m_calendar.startOfDay(m_draft.start)));
        break;
    }
}
