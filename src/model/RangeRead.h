#pragma once

#include "core/Period.h"
#include "events/EventInfo.h"
#include "events/EventSource.h"

#include <QList>
#include <QSet>
#include <QString>

/// One read of the event source for everything a reload shows: the visible range, the mini month, the agenda and
/// an active search each name a range and the calendars they show; the source is asked once for the union and
/// each consumer gets the slice it would have got from a read of its own, in the order the source listed them.
/// Expanding every series of every calendar is the costly part of a read, so one read instead of four is what
/// keeps paging fast. Ranges that neither overlap nor touch the others are read apart, so no read spans the years
/// between a search around today and a period far from it.
class RangeRead {
public:
    /// What one consumer shows.
    struct Want {
        TimeRange range;
        QSet<QString> calendarIDs;
    };

    /// Per want, in the order given, the events of its calendars that overlap its range. A want without
    /// calendars gets nothing; no wants or only such ones read nothing.
    static QList<QList<EventInfo>> read(EventSource& source, const QList<Want>& wants);

    /// A span overlaps [from, to) when it starts before `to` and ends after `from`; an event without length when
    /// it lies within [from, to), so a deadline at midnight belongs to the day it starts, as the days count it.
    static bool overlaps(const EventInfo& event, Instant from, Instant to);
};
