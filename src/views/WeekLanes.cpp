#include "views/WeekLanes.h"

#include <algorithm>
#include <vector>

#include <unicode/ustring.h>

namespace WeekLanes {

namespace {

constexpr qint64 kDayMs = 86'400'000;

Instant lastDayOf(const EventInfo& e, const AppCalendar& calendar)
{
    return calendar.startOfDay(std::max(e.start, e.end.addMs(-1000)));
}

struct Entry {
    explicit Entry(DayItem i) : item(std::move(i)) {}
    DayItem item;
    int s = 0;
    int e = 0;
    bool pinned = false;
    bool clippedStart = false;
    bool clippedEnd = false;
    QString title;
};

// Code-point order: plain UTF-16 unit order would put a title that starts with an emoji (surrogates) before
// one that starts with a full-width or half-width form (U+FF00…).
bool titleBefore(const QString& a, const QString& b)
{
    return u_strCompare(reinterpret_cast<const UChar*>(a.utf16()),
                        static_cast<int32_t>(a.size()),
                        reinterpret_cast<const UChar*>(b.utf16()),
                        static_cast<int32_t>(b.size()),
                        true) < 0;
}

} // namespace

bool isBar(const EventInfo& event)
{
    return event.isAllDay || event.end.ms() - event.start.ms() >= kDayMs;
}

bool isMonthBar(const EventInfo& event, const AppCalendar& calendar)
{
    return isBar(event) || calendar.startOfDay(event.start) != lastDayOf(event, calendar);
}

int laneCount(const QList<WeekBar>& bars)
{
    int lanes = 0;
    for (const WeekBar& b : bars)
        lanes = std::max(lanes, b.lane + 1);
    return lanes;
}

QList<WeekBar> layout(const QList<Instant>& days,
                      const QList<EventInfo>& events,
                      const QList<TaskItem>& tasks,
                      const AppCalendar& calendar,
                      const std::optional<QString>& pinned,
                      std::optional<Instant> today,
                      bool spanTimed)
{
    if (days.isEmpty())
        return {};
    const int n = static_cast<int>(days.size());
    // The day starts of the columns and the end of the row. A date's column is found among them without asking
    // the calendar again (the layout runs on every redraw); dates outside the row only need to be told apart
    // as before or after it, since their columns are clamped.
    std::vector<Instant> starts;
    starts.reserve(static_cast<size_t>(n));
    for (const Instant d : days)
        starts.push_back(calendar.startOfDay(d));
    const Instant rowStart = starts.front();
    // The start of the next day, not the last day's start plus a day: a day that begins at 01:00 because
    // midnight was skipped would otherwise carry the next day's first hour into the row.
    const Instant afterRow = calendar.startOfDay(calendar.add(CalUnit::Day, 1, starts.back()));
    auto col = [&](Instant t) {
        if (t < rowStart)
            return -1;
        if (t >= afterRow)
            return n;
        const auto it = std::upper_bound(starts.begin(), starts.end(), t);
        return static_cast<int>(it - starts.begin()) - 1;
    };

    std::vector<Entry> entries;
    for (const EventInfo& ev : events) {
        const Instant lastInstant = std::max(ev.start, ev.end.addMs(-1000));
        // Its first day is after the row, or its last day before it.
        if (ev.start >= afterRow || lastInstant < rowStart)
            continue;
        const int first = col(ev.start);
        const int last = col(lastInstant);
        // Within the row the columns tell the days apart; an event that reaches past either edge of the row
        // has a first and a last day that differ.
        const bool spansDays = first != last;
        if (!(isBar(ev) || (spanTimed && spansDays)))
            continue;
        Entry en{DayItem::fromEvent(ev)};
        en.s = std::max(0, first);
        en.e = std::min(last, n - 1);
        en.pinned = pinned && ev.eventID == *pinned;
        en.clippedStart = first < 0;
        en.clippedEnd = last >= n;
        en.title = ev.title;
        entries.push_back(std::move(en));
    }
    const int todayCol = today ? col(*today) : -1;
    for (const TaskItem& t : tasks) {
        if (!t.due)
            continue;
        const int c = today ? std::max(col(*t.due), todayCol) : col(*t.due);
        if (c < 0 || c >= n)
            continue;
        Entry en{DayItem::fromTask(t)};
        en.s = c;
        en.e = c;
        en.title = en.item.title();
        entries.push_back(std::move(en));
    }

    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.pinned != b.pinned)
            return a.pinned;
        if (a.s != b.s)
            return a.s < b.s;
        if (a.e - a.s != b.e - b.s)
            return a.e - a.s > b.e - b.s;
        const bool aTask = a.item.isTask();
        if (aTask != b.item.isTask())
            return !aTask;
        return titleBefore(a.title, b.title); // independent of the locale
    });

    std::vector<std::vector<bool>> lanes;
    QList<WeekBar> out;
    out.reserve(static_cast<qsizetype>(entries.size()));
    for (Entry& en : entries) {
        size_t lane = 0;
        for (; lane < lanes.size(); ++lane) {
            const auto& row = lanes[lane];
            if (std::none_of(row.begin() + en.s, row.begin() + en.e + 1, [](bool taken) { return taken; }))
                break;
        }
        if (lane == lanes.size())
            lanes.emplace_back(static_cast<size_t>(n), false);
        std::fill(lanes[lane].begin() + en.s, lanes[lane].begin() + en.e + 1, true);
        out.append(WeekBar{std::move(en.item), en.s, en.e, static_cast<int>(lane), !en.clippedStart, !en.clippedEnd});
    }
    return out;
}

} // namespace WeekLanes
