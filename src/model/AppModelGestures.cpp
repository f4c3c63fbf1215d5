// New events started by a click, a keyboard command or a drag: each publishes a draft for the editor and writes
// nothing.

#include "model/AppModel.h"

#include "core/L.h"

namespace {

/// A wall time `minute` minutes into the day (1440 and more fall on later days); a skipped time becomes the next
/// one that exists.
Instant wallMinute(const AppCalendar& cal, Instant day, int minute)
{
    const int days = minute >= 0 ? minute / 1440 : -((-minute + 1439) / 1440);
    const int inDay = minute - days * 1440;
    return cal.atTime(cal.add(CalUnit::Day, days, day), inDay / 60, inDay % 60);
}

} // namespace

EventDraft AppModel::newDraft(Instant start, Instant end, bool allDay) const
{
    EventDraft draft;
    draft.start = start;
    draft.end = end;
    draft.isAllDay = allDay;
    if (const std::optional<CalInfo> cal = targetCalendar())
        draft.calendarID = cal->id;
    draft.alarmMinutes = allDay ? m_settings.prefs.alarmAllDay : m_settings.prefs.alarmTimed;
    return draft;
}

void AppModel::beginNew(Instant at, bool allDay)
{
    const AppCalendar& cal = calendar();
    if (allDay) {
        // The last second of the day, also on a day the clocks change.
        const Instant day = cal.startOfDay(at);
        setNewEvent(NewEvent(newDraft(day, cal.add(CalUnit::Day, 1, day).addMs(-1000), true)));
        return;
    }
    setNewEvent(NewEvent(newDraft(at, at.addMs(qint64(m_settings.prefs.defaultDuration) * 60'000), false)));
}

void AppModel::dragDays(Instant from, Instant to)
{
    const AppCalendar& cal = calendar();
    const Instant a = cal.startOfDay(from);
    const Instant b = cal.startOfDay(to);
    const DayRange range{std::min(a, b), std::max(a, b)};
    if (dragDays() != range)
        setDragDays(range);
}

void AppModel::finishDragDays()
{
    const std::optional<DayRange> range = dragDays();
    if (!range)
        return;
    setDragDays(std::nullopt);
    if (range->first == range->last)
        return;
    const Instant end = calendar().add(CalUnit::Day, 1, range->last).addMs(-1000);
    setNewEvent(NewEvent(newDraft(range->first, end, true)));
}

void AppModel::beginNew(Instant date, int fromMinute, int toMinute)
{
    const AppCalendar& cal = calendar();
    const Instant day = cal.startOfDay(date);
    setNewEvent(NewEvent(newDraft(wallMinute(cal, day, std::min(fromMinute, toMinute)),
                                  wallMinute(cal, day, std::max(fromMinute, toMinute)),
                                  false)));
}

std::optional<EventInfo> AppModel::dragPreview() const
{
    const std::optional<DayRange> range = dragDays();
    if (!range)
        return std::nullopt;
    EventInfo ghost;
    ghost.eventID = QString::fromLatin1(dragPreviewID);
    ghost.title = L(QStringLiteral("新規予定"));
    ghost.start = range->first;
    ghost.end = calendar().add(CalUnit::Day, 1, range->last);
    ghost.isAllDay = true;
    if (const std::optional<CalInfo> cal = targetCalendar())
        ghost.calendarID = cal->id;
    return ghost;
}
