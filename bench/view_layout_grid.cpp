// The week's time grid over a busy year: 10,000 events in one year over five calendars, a week of them loaded.
// A click on an event (the selection changes once and the grid places its blocks once), and a step to the next
// week with the grid rebuilt (the reload, the day columns' layout, new blocks and bars, one placement); each
// with the turn of the event loop that paints it.
// Target: a click within a frame (16 ms); a week step within 30 ms.

#include "BusyModel.h"
#include "views/timegrid/widgets/TimeGridCanvas.h"
#include "views/timegrid/widgets/TimeGridView.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

struct Scene : BusyModel {
    std::unique_ptr<TimeGridView> grid;

    Scene() : BusyModel(ViewMode::Week)
    {
        grid = std::make_unique<TimeGridView>(*model);
        grid->resize(900, 700);
        grid->show();
        QCoreApplication::processEvents();
        grid->rebuildNow();
    }
};

Scene* g_scene = nullptr;

// Made at first use and gone before the application: widgets must not outlive it.
Scene& scene()
{
    if (!g_scene)
        g_scene = new Scene;
    return *g_scene;
}

void BM_GridClick(benchmark::State& state)
{
    Scene& s = scene();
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
BENCHMARK(BM_GridClick)->Unit(benchmark::kMillisecond);

void BM_GridNextWeek(benchmark::State& state)
{
    Scene& s = scene();
    int step = 1;
    for (auto _ : state) {
        s.model->move(step);
        step = -step;
        s.grid->rebuildNow();
        // The turn of the event loop that follows: the old blocks go, the grid paints.
        QCoreApplication::processEvents();
    }
    state.counters["events_shown"] = static_cast<double>(s.model->events().size());
}
BENCHMARK(BM_GridNextWeek)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_scene;
    return 0;
}
