// The two layouts that run on every redraw of the grids: DayLayout::place for one crowded day column and
// WeekLanes::layout for one busy week row.
#include "views/WeekLanes.h"
#include "views/timegrid/DayLayout.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <random>

namespace {

EventInfo makeEvent(int i, Instant start, Instant end, bool allDay)
{
    EventInfo e;
    e.eventID = QStringLiteral("ev%1").arg(i);
    e.title = QStringLiteral("Event %1").arg(i % 37);
    e.start = start;
    e.end = end;
    e.isAllDay = allDay;
    return e;
}

// The time covers placement alone, since the events are built before the loop. The fixed seed and
// plain remainders, rather than a standard distribution, give the same day on every run and
// standard library.
void placeOneDay(benchmark::State& state)
{
    const AppCalendar cal(1, QStringLiteral("America/New_York"));
    const Instant day = cal.date(2026, 6, 10);
    std::mt19937 rng(7);
    QList<EventInfo> events;
    for (int i = 0; i < state.range(0); ++i) {
        // Starts fall in minutes 0 to 1379 and lengths run from 5 to 184, so late events can cross
        // midnight: 1379 + 184 is minute 1563, or 03:03 the next day.
        const int start = static_cast<int>(rng() % 1380);
        const int length = 5 + static_cast<int>(rng() % 180);
        events.append(makeEvent(i, day.addMs(qint64(start) * 60000), day.addMs(qint64(start + length) * 60000), false));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(DayLayout::place(events, day, cal));
    state.counters["events"] = static_cast<double>(events.size());
}

void layoutWeek(benchmark::State& state)
{
    const AppCalendar cal(1, QStringLiteral("America/New_York"));
    const Instant first = cal.date(2026, 6, 7);
    QList<Instant> days;
    for (int i = 0; i < 7; ++i)
        days.append(cal.add(CalUnit::Day, i, first));
    std::mt19937 rng(11);
    QList<EventInfo> events;
    for (int i = 0; i < state.range(0); ++i) {
        // The cast comes before the subtraction so that the offset can go negative: it runs from
        // -2 to 8 around a row of days 0 to 6. With spans of one to four days, some bars cross an
        // edge of the week and others miss it entirely, such as a one-day event at -2.
        const Instant s = cal.add(CalUnit::Day, static_cast<int>(rng() % 11) - 2, first);
        events.append(makeEvent(i, s, cal.add(CalUnit::Day, 1 + static_cast<int>(rng() % 4), s), true));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(WeekLanes::layout(days, events, {}, cal, std::nullopt, std::nullopt, true));
    state.counters["bars"] = static_cast<double>(events.size());
}

} // namespace

// The argument becomes state.range(0), the number of events generated.
BENCHMARK(placeOneDay)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(layoutWeek)->Arg(500)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
