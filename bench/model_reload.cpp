// The model's reload over a busy year: 10,000 events in one year over five calendars (a tenth all-day,
// some duplicated across calendars): a month's reloadEvents (events, mini-month dots, agenda), paging to the next
// week or month (the same reload after a move), paging onward week after week and a year's counts. Targets: a
// week's or a month's reload within 5 ms, the year's counts within 50 ms, on one core. Every reload reads the
// source once at most ("reads").

#include "BusyModel.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <benchmark/benchmark.h>

namespace {

constexpr int kEvents = BusyYear::kEvents;

using Scene = BusyModel;

Scene& scene()
{
    static Scene s(ViewMode::Week);
    return s;
}

void BM_MonthReload(benchmark::State& state)
{
    Scene& s = scene();
    s.model->setViewMode(ViewMode::Month);
    for (auto _ : state)
        s.model->reloadEvents(false);
    state.counters["events_in_month"] = static_cast<double>(s.model->events().size());
    state.counters["events_in_year"] = kEvents;
}
BENCHMARK(BM_MonthReload)->Unit(benchmark::kMillisecond);

// Paging: forward and back in turn, between two periods the loader has read (what it read serves again).
void paging(benchmark::State& state, ViewMode mode)
{
    Scene& s = scene();
    s.model->setAnchor(s.model->calendar().date(2026, 6, 10));
    s.model->setViewMode(mode);
    s.model->reloadEvents(false);
    const int before = s.source->listings;
    int step = 1;
    for (auto _ : state) {
        s.model->move(step);
        step = -step;
    }
    state.counters["reads_per_step"] = static_cast<double>(s.source->listings - before) / state.iterations();
    state.counters["events_shown"] = static_cast<double>(s.model->events().size());
}

void BM_NextWeek(benchmark::State& state)
{
    paging(state, ViewMode::Week);
}
BENCHMARK(BM_NextWeek)->Unit(benchmark::kMillisecond);

void BM_NextMonth(benchmark::State& state)
{
    paging(state, ViewMode::Month);
}
BENCHMARK(BM_NextMonth)->Unit(benchmark::kMillisecond);

// Paging onward week after week, away from today, as one pages through a season: every step shows a week it
// did not show before and moves the agenda's sixty days with it. Every 20 steps the walk starts over (not timed)
// with a full reload.
void BM_WeeksOnward(benchmark::State& state)
{
    Scene& s = scene();
    s.model->setViewMode(ViewMode::Week);
    const Instant from = s.model->calendar().date(2026, 3, 2);
    int steps = 0;
    int reads = 0;
    for (auto _ : state) {
        if (steps % 20 == 0) {
            state.PauseTiming();
            s.model->setAnchor(from);
            s.model->reloadEvents(false);
            state.ResumeTiming();
        }
        const int before = s.source->listings;
        s.model->move(1);
        reads += s.source->listings - before;
        ++steps;
    }
    state.counters["reads_per_step"] = static_cast<double>(reads) / state.iterations();
    state.counters["agenda_days"] = static_cast<double>(s.model->agendaDays().size());
}
BENCHMARK(BM_WeeksOnward)->Unit(benchmark::kMillisecond);

void BM_YearCounts(benchmark::State& state)
{
    Scene& s = scene();
    s.model->setViewMode(ViewMode::Year);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    s.model->setEvents(s.year);
    for (auto _ : state)
        s.model->reloadYearCounts();
    state.counters["events"] = static_cast<double>(s.year.size());
    state.counters["days_counted"] = static_cast<double>(s.model->yearCounts().size());
}
BENCHMARK(BM_YearCounts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
