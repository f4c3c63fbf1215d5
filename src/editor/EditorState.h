#pragma once

#include "core/AppCalendar.h"
#include "events/AlarmChoice.h"
#include "events/EventDraft.h"
#include "events/EventInfo.h"
#include "events/RepeatEnd.h"

#include <QList>
#include <optional>
#include <tuple>
#include <utility>

/// The event editor's state without its widgets: the draft being edited, the event it came from, and the rules
/// the form's controls call. Nothing is written until the sheet commits.
///
/// Every day and time-of-day step goes through the calendar's components, never through a fixed number of
/// seconds, so all-day days and wall-clock times hold on daylight-saving days.
class EditorState {
public:
    /// What the commit button of an existing event does next.
    enum class SaveStep { AskSpan, SaveThisEvent };

    /// An existing occurrence: the draft starts as the event's own, without hosted extras.
    EditorState(const EventInfo& event,
                const AppCalendar& calendar,
                std::optional<int> alarmTimed,
                std::optional<int> alarmAllDay);
    /// A new event: the draft arrives complete from the model.
    EditorState(const EventDraft& draft,
                const AppCalendar& calendar,
                std::optional<int> alarmTimed,
                std::optional<int> alarmAllDay);

    const EventDraft& draft() const { return m_draft; }
    /// For the form's plain fields (title, place, notes, URL, calendar, alert); the timing rules below keep
    /// their own invariants.
    EventDraft& draft() { return m_draft; }
    const std::optional<EventInfo>& event() const { return m_event; }

    bool isNew() const { return !m_event.has_value(); }
    /// Whether the draft's recurrence differs from the event's; never for a new event or an untouched custom rule.
    bool repeatChanged() const;
    /// An end before the start (all-day: an end day before the start day; timed: an end at or before the start).
    bool invalid() const;
    /// Whether saving would write nothing: the draft equals the event as read.
    bool unchanged() const;
    /// The first step of "保存": a changed recurring event asks for the span first.
    SaveStep saveStep() const;

    /// The last day an all-day draft covers, as the end-day picker shows it.
    Instant endDay() const;
    /// Ends the draft at the last second of `day`; the start stays.
    void setEndDay(Instant day);

    /// The alert menu's entries for the draft's kind, plus the current value when it is not one of them.
    QList<AlarmChoice::Entry> alarmChoices() const;

    void setAllDay(bool on);
    /// Moves the start to `day` (which carries the time of day) and the end by as many calendar days.
    void setStartDay(Instant day);
    /// Sets the start, keeping the duration; never shorter than 15 minutes.
    void setStart(Instant start);

    void setRepeat(RepeatChoice choice);
    void openRepeat();
    /// Closes the custom repeat popover: `confirmed` keeps what it wrote, otherwise the choice before returns.
    void closeRepeat(bool confirmed);
    void setRepeatEnd(RepeatEnd::Kind kind);

    bool editRepeat() const { return m_editRepeat; }
    bool editAlarm() const { return m_editAlarm; }
    void setEditAlarm(bool open) { m_editAlarm = open; }
    const std::optional<std::pair<Instant, Instant>>& timedBefore() const { return m_timedBefore; }

private:
    Instant endOfDay(Instant t) const;
    static bool inTable(const QList<AlarmChoice::Entry>& table, int minutes);

    AppCalendar m_calendar;
    std::optional<int> m_alarmTimed;
    std::optional<int> m_alarmAllDay;
    std::optional<EventInfo> m_event;
    EventDraft m_draft;
    std::optional<std::pair<Instant, Instant>> m_timedBefore;
    std::optional<std::tuple<RepeatChoice, RepeatFreq, int>> m_repeatBefore;
    bool m_editRepeat = false;
    bool m_editAlarm = false;
};
