// The week's time grid over a busy year: 10,000 events in one year over five calendars, a week of them loaded.
// A click on an event (the selection changes once and the grid places its blocks once), and a step to the next
// week with the grid rebuilt (the reload, the day columns' layout, new blocks and bars, one placement); each
// with the turn of the event loop that paints it. The week step also runs over 100,000 events a year (about
// 1,900 blocks a week): its cost must not grow like the square of the blocks.
// Target: a click within a frame (16 ms); a week step within 30 ms at either size.

#include "BusyModel.h"
#include "views/timegrid/widgets/TimeGridCanvas.h"
#include "views/timegrid/widgets/TimeGridView.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

struct Scene : BusyModel {
    std::unique_ptr<TimeGridView> grid;

    explicit Scene(int events) : BusyModel(ViewMode::Week, events)
    {
        grid = std::make_unique<TimeGridView>(*model);
        grid->resize(900, 700);
        grid->show();
        QCoreApplication::processEvents();
        grid->rebuildNow();
    }
};

std::map<int, std::unique_ptr<Scene>> g_scenes;

// Made at first use and gone before the application: widgets must not outlive it.
Scene& scene(int events = BusyYear::kEvents)
{
    std::unique_ptr<Scene>& s = g_scenes[events];
    if (!s)
        s = std::make_unique<Scene>(events);
    return *s;
}

void BM_GridClick(benchmark::State& state)
{
    Scene& s = scene(static_cast<int>(state.range(0)));
    const QList<EventInfo> events = s.model->events();
    const int before = s.grid->canvas()->layoutCount();
    qsizetype i = 0;
    for (auto _ : state) {
        s.model->selection().press(events.at(i % events.size()), {});
        QCoreApplication::processEvents();
        ++i;
    }
    state.counters["layouts_per_click"] =
        static_cast<double>(s.grid->canvas()->layoutCount() - before) / static_cast<double>(state.iterations());
    state.counters["blocks"] = static_cast<double>(s.grid->canvas()->blocks().size());
}
BENCHMARK(BM_GridClick)->Arg(BusyYear::kEvents)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_GridNextWeek(benchmark::State& state)
{
    Scene& s = scene(static_cast<int>(state.range(0)));
    int step = 1;
    for (auto _ : state) {
        s.model->move(step);
        step = -step;
        s.grid->rebuildNow();
        // The turn of the event loop that follows: the old blocks go, the grid paints.
        QCoreApplication::processEvents();
    }
    state.counters["events_shown"] = static_cast<double>(s.model->events().size());
    state.counters["blocks"] = static_cast<double>(s.grid->canvas()->blocks().size());
}
BENCHMARK(BM_GridNextWeek)->Arg(BusyYear::kEvents)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_scenes.clear();
    return 0;
}
