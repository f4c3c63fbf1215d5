/*
 * Words an event's times relative to the day it is listed under, and finds which listed day to
 * scroll to. Both text functions compare the event with that day's bounds and put a phrase in
 * place of a clock time that falls on another day. The closing bound comes from nextMidnight, so
 * both treat an end at midnight alike.
 */
#include "views/list/ListTexts.h"

#include "core/L.h"
#include "views/EventText.h"

namespace ListTexts {

namespace {

const QString kSeparator = QStringLiteral(" \u2013 ");

// The start of the next day. The day's start plus a day would be an hour late after a day that begins at
// 01:00 because midnight was skipped.
Instant nextMidnight(Instant dayStart, const AppCalendar& calendar)
{
    return calendar.startOfDay(calendar.add(CalUnit::Day, 1, dayStart));
}

} // namespace

QString listTimeText(const EventInfo& event, Instant day, const AppCalendar& calendar)
{
    if (event.isAllDay)
        return L(QStringLiteral("終日"));
    const Instant dayStart = calendar.startOfDay(day);
    const Instant next = nextMidnight(dayStart, calendar);
    const QString from = event.start < dayStart ? L(QStringLiteral("前日から")) : clockText(event.start, calendar);
    // The comparison is strict, so an event from 22:00 to the closing midnight reads "22:00 –
    // 0:00" and is not marked as running on.
    const QString to = event.end > next ? L(QStringLiteral("翌日へ")) : clockText(event.end, calendar);
    return from + kSeparator + to;
}

QString agendaTimeText(const EventInfo& event, Instant day, const AppCalendar& calendar)
{
    const Instant dayStart = calendar.startOfDay(day);
    // A start on any other day is worded as an earlier one, so the event must not begin after
    // `day`.
    const bool startsOnDay = calendar.isSameDay(event.start, dayStart);
    const bool endsOnDay = calendar.isSameDay(event.end, dayStart);
    const bool endsAtMidnight = event.end <= nextMidnight(dayStart, calendar);
    const QString from = startsOnDay ? clockText(event.start, calendar) : L(QStringLiteral("前日から"));
    const QString to = endsOnDay || endsAtMidnight ? clockText(event.end, calendar) : L(QStringLiteral("翌日へ"));
    return from + kSeparator + to;
}

std::optional<int> jumpTarget(const QList<Instant>& listedDays,
                              std::optional<Instant> selectedDay,
                              Instant now,
                              Instant rangeStart,
                              Instant rangeEnd,
                              const AppCalendar& calendar)
{
    if (listedDays.isEmpty())
        return std::nullopt;
    const Instant target = calendar.startOfDay(selectedDay ? *selectedDay : now);
    // A target outside the range goes to the top, even when it lies after the last listed day.
    if (target < rangeStart || target >= rangeEnd)
        return 0;
    // Relies on listedDays being in ascending order. With the 3rd, 10th and 20th listed, a target
    // of the 12th gives index 2.
    for (int i = 0; i < listedDays.size(); ++i)
        if (listedDays[i] >= target)
            return i;
    return static_cast<int>(listedDays.size()) - 1;
}

} // namespace ListTexts
