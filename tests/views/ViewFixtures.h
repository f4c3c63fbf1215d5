/*
 * Builds EventInfo and TaskItem values from an id, a few dates and an optional title, with one
 * fixed calendar id and one fixed list id. timed() and allDay() both end in event(), where an
 * empty title is replaced by the id.
 */
#pragma once

#include "core/AppCalendar.h"
#include "events/EventInfo.h"
#include "tasks/TaskItem.h"

#include <QString>

// Small builders shared by the view tests.
namespace fx {

inline EventInfo event(const QString& id, Instant start, Instant end, bool allDay = false, const QString& title = {})
{
    EventInfo e;
    e.eventID = id;
    e.title = title.isEmpty() ? id : title;
    e.start = start;
    e.end = end;
    e.isAllDay = allDay;
    e.calendarID = QStringLiteral("cal");
    return e;
}

/// A timed event on one day from h1:m1 to h2:m2 (h2 may be 24).
inline EventInfo timed(const AppCalendar& cal, const QString& id, int y, int mo, int d, int h1, int m1, int h2, int m2)
{
    return event(id, cal.date(y, mo, d, h1, m1), cal.date(y, mo, d, h2, m2));
}

inline EventInfo
allDay(const AppCalendar& cal, const QString& id, int y, int mo, int d, int days, const QString& t = {})
{
    // The end is exclusive and counted in calendar days, not in 24-hour steps: 3 days from 8 June
    // end at the start of 11 June.
    const Instant s = cal.date(y, mo, d);
    return event(id, s, cal.add(CalUnit::Day, days, s), true, t);
}

inline TaskItem task(const QString& id, std::optional<Instant> due, const QString& title = {})
{
    TaskItem t;
    t.id = id;
    t.listID = QStringLiteral("list");
    t.title = title.isEmpty() ? id : title;
    t.due = due;
    t.position = QStringLiteral("1");
    return t;
}

} // namespace fx
