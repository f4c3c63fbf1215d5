#pragma once

#include "core/AppCalendar.h"
#include "events/EventInfo.h"

#include <QList>

#include <vector>

/// Places the timed events of one day column side by side so that overlapping events do not cover each other.
namespace DayLayout {

/// One placed event of a day column. Minutes are elapsed minutes from the start of the day.
struct Slot {
    EventInfo event;
    int startMinute = 0;
    int endMinute = 0;
    int column = 0;
    /// The column count of the slot's cluster, the same for every slot of the cluster.
    int columns = 1;

    bool operator==(const Slot&) const = default;
};

/// The latest start minute of a slot: the last quarter hour of a 24-hour column. On a 25-hour day the events
/// of the extra hour are held here so that they stay on the grid.
inline constexpr int kLastStartMinute = 1425;
inline constexpr int kMinimumMinutes = 15;
inline constexpr int kDayMinutes = 1440;

/// The slots of the day that holds `day`, cluster by cluster. All-day events are not looked at: the caller
/// leaves out what it shows as bars.
QList<Slot> place(const QList<EventInfo>& events, Instant day, const AppCalendar& calendar);
/// The same for events the caller has picked out of a larger list, without copying them first.
QList<Slot> place(const std::vector<const EventInfo*>& events, Instant day, const AppCalendar& calendar);

} // namespace DayLayout
