#pragma once

#include "core/AppCalendar.h"
#include "core/Color.h"
#include "events/EventInfo.h"

#include <QHash>
#include <QList>
#include <functional>

/// Whether the event is listed on the day [dayStart, dayEnd): it starts before the day ends and ends after the
/// day starts. A zero-length event that starts exactly at the day's midnight also belongs to that day, so it
/// is listed where the year counts count it instead of on no day at all.
bool overlapsDay(const EventInfo& event, Instant dayStart, Instant dayEnd);

/// The days an event touches inside [rangeStart, rangeEnd), as starts of days: from the later of the range
/// start and the event's day, while before the earlier of the range end and the event's end (its start plus
/// one second when it has no length). An event ending at midnight does not touch the next day; a zero-length
/// event touches the day it starts on.
void forEachTouchedDay(const EventInfo& event,
                       Instant rangeStart,
                       Instant rangeEnd,
                       const AppCalendar& calendar,
                       const std::function<void(Instant day)>& visit);

/// The mini month's dots: for each day, the colours of up to 3 calendars with events that day, in the order
/// the events come, each colour once.
QHash<Instant, QList<Color>> buildMiniDots(const QList<EventInfo>& events,
                                           Instant rangeStart,
                                           Instant rangeEnd,
                                           const AppCalendar& calendar,
                                           const std::function<Color(const QString& calendarID)>& colorOf);

/// The year view's counts: how many events touch each day of the range.
QHash<Instant, int>
buildYearCounts(const QList<EventInfo>& events, Instant rangeStart, Instant rangeEnd, const AppCalendar& calendar);

/// The colour of an event whose calendar is unknown.
Color systemGray();
