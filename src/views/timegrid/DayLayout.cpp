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

/// Where an event sits in the column; the event itself is copied once, into its finished slot.
struct Place {
    int startMinute;
    int endMinute;
    const EventInfo* event;
};

} // namespace

QList<Slot> place(const std::vector<const EventInfo*>& events, Instant day, const AppCalendar& calendar)
{
    const Instant dayStart = calendar.startOfDay(day);
    // The next day's start: on a day that begins at 01:00 (midnight skipped) the start plus a day would reach
    // into the next day's first hour and show its events in this column too.
    const Instant dayEnd = calendar.startOfDay(calendar.add(CalUnit::Day, 1, dayStart));

    std::vector<Place> places;
    places.reserve(events.size());
    for (const EventInfo* e : events) {
        if (!overlapsDay(*e, dayStart, dayEnd))
            continue;
        const Instant visStart = std::max(e->start, dayStart);
        const Instant visEnd = std::min(e->end, dayEnd);
        const int startMinute = std::min(wholeMinutes(dayStart, visStart), kLastStartMinute);
        const int endMinute =
            std::min(std::max(wholeMinutes(dayStart, visEnd), startMinute + kMinimumMinutes), kDayMinutes);
        places.push_back({startMinute, endMinute, e});
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        if (a.startMinute != b.startMinute)
            return a.startMinute < b.startMinute;
        return a.endMinute > b.endMinute;
    });

    QList<Slot> out;
    out.reserve(static_cast<qsizetype>(places.size()));
    qsizetype clusterBegin = 0;
    int highest = 0;
    const auto finishCluster = [&] {
        for (qsizetype i = clusterBegin; i < out.size(); ++i)
            out[i].columns = highest + 1;
        clusterBegin = out.size();
        highest = 0;
    };
    std::vector<int> columnEnds; // the latest end minute of each column of the running cluster
    int clusterEnd = -1;
    for (const Place& p : places) {
        if (clusterBegin < out.size() && p.startMinute >= clusterEnd) {
            finishCluster();
            columnEnds.clear();
        }
        size_t col = 0;
        while (col < columnEnds.size() && columnEnds[col] > p.startMinute)
            ++col;
        if (col == columnEnds.size())
            columnEnds.push_back(p.endMinute);
        else
            columnEnds[col] = std::max(columnEnds[col], p.endMinute);
        out.append(Slot{*p.event, p.startMinute, p.endMinute, static_cast<int>(col), 1});
        highest = std::max(highest, static_cast<int>(col));
        clusterEnd = std::max(clusterEnd, p.endMinute);
    }
    finishCluster();
    return out;
}

QList<Slot> place(const QList<EventInfo>& events, Instant day, const AppCalendar& calendar)
{
    std::vector<const EventInfo*> all;
    all.reserve(static_cast<size_t>(events.size()));
    for (const EventInfo& e : events)
        all.push_back(&e);
    return place(all, day, calendar);
}

} // namespace DayLayout
