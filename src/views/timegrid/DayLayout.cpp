#include "views/timegrid/DayLayout.h"

#include "model/DayTouch.h"
#include "views/DayItems.h"

#include <algorithm>
#include <vector>

namespace DayLayout {

namespace {

int wholeMinutes(Instant from, Instant to)
{
    return static_cast<int>((to.ms() - from.ms()) / 60000); // truncates toward zero
}

void finish(std::vector<Slot*>& cluster, QList<Slot>& out)
{
    int highest = 0;
    for (const Slot* s : cluster)
        highest = std::max(highest, s->column);
    for (Slot* s : cluster) {
        s->columns = highest + 1;
        out.append(*s);
    }
    cluster.clear();
}

} // namespace

QList<Slot> place(const QList<EventInfo>& events, Instant day, const AppCalendar& calendar)
{
    const Instant dayStart = calendar.startOfDay(day);
    // The next day's start: on a day that begins at 01:00 (midnight skipped) the start plus a day would reach
    // into the next day's first hour and show its events in this column too.
    const Instant dayEnd = calendar.startOfDay(calendar.add(CalUnit::Day, 1, dayStart));

    std::vector<Slot> slots;
    slots.reserve(static_cast<size_t>(events.size()));
    for (const EventInfo& e : events) {
        if (!overlapsDay(e, dayStart, dayEnd))
            continue;
        const Instant visStart = std::max(e.start, dayStart);
        const Instant visEnd = std::min(e.end, dayEnd);
        Slot s;
        s.event = e;
        s.startMinute = std::min(wholeMinutes(dayStart, visStart), kLastStartMinute);
        s.endMinute = std::min(std::max(wholeMinutes(dayStart, visEnd), s.startMinute + kMinimumMinutes), kDayMinutes);
        slots.push_back(std::move(s));
    }
    std::stable_sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
        if (a.startMinute != b.startMinute)
            return a.startMinute < b.startMinute;
        return a.endMinute > b.endMinute;
    });

    QList<Slot> out;
    out.reserve(static_cast<qsizetype>(slots.size()));
    std::vector<Slot*> cluster;
    std::vector<int> columnEnds; // the latest end minute of each column of the running cluster
    int clusterEnd = -1;
    for (Slot& s : slots) {
        if (!cluster.empty() && s.startMinute >= clusterEnd) {
            finish(cluster, out);
            columnEnds.clear();
        }
        size_t col = 0;
        while (col < columnEnds.size() && columnEnds[col] > s.startMinute)
            ++col;
        if (col == columnEnds.size())
            columnEnds.push_back(s.endMinute);
        else
            columnEnds[col] = std::max(columnEnds[col], s.endMinute);
        s.column = static_cast<int>(col);
        cluster.push_back(&s);
        clusterEnd = std::max(clusterEnd, s.endMinute);
    }
    if (!cluster.empty())
        finish(cluster, out);
    return out;
}

} // namespace DayLayout
