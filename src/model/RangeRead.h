#pragma once

#include "core/Period.h"
#include "events/EventInfo.h"
#include "events/EventSource.h"

#include <QList>
#include <QSet>
#include <QString>
#include <utility>
#include <vector>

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
    /// What one read of the source listed: its range, its calendars and the events in the source's order.
    struct Listing {
        TimeRange range;
        QSet<QString> calendarIDs;
        QList<EventInfo> events;

        /// Whether the want's slice can be taken from this listing.
        bool covers(const Want& want) const;
        /// The events of the want's calendars that overlap its range, in the listing's order.
        QList<EventInfo> slice(const Want& want) const;
        /// Notes each event's span apart, for a listing kept to be sliced again and again: the slices then read
        /// a small array instead of every event.
        void index();

        /// Each event's start and end, in the events' order, once `index` has run.
        std::vector<std::pair<Instant, Instant>> spans;
    };

    /// Per want, in the order given, the events of its calendars that overlap its range. A want without
    /// calendars gets nothing; no wants or only such ones read nothing.
    static QList<QList<EventInfo>> read(EventSource& source, const QList<Want>& wants);

    /// What `read` lists for these wants, without slicing it: each want lies in the listing that covers it.
    static QList<Listing> list(EventSource& source, const QList<Want>& wants);

    /// How many reads of the source `read` makes for these wants.
    static qsizetype readCount(const QList<Want>& wants);

    /// A span overlaps [from, to) when it starts before `to` and ends after `from`; an event without length when
    /// it lies within [from, to), so a deadline at midnight belongs to the day it starts, as the days count it.
    static bool overlaps(const EventInfo& event, Instant from, Instant to);
    static bool overlaps(Instant start, Instant end, Instant from, Instant to);

private:
    struct Stretch {
        TimeRange range;
        QSet<QString> ids;
        QList<qsizetype> wants;
    };
    static QList<Stretch> stretches(const QList<Want>& wants);
};
