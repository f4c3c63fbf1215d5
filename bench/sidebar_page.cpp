// The sidebar over a busy year: 10,000 events in one year over five calendars, the week view paged away from
// today, so every page moves the agenda's sixty days with it. The mini month's paint into an offscreen image
// (every page repaints it), and a whole page as the sidebar sees it: the model's move, the agenda's rebuild of
// its first rows, the old rows' removal and the paint of both. Target: within a page's 30 ms, with room for the
// time grid.

#include "BusyModel.h"
#include "WidgetBench.h"
#include "kit/widgets/Theme.h"
#include "shell/widgets/AgendaListView.h"
#include "shell/widgets/MiniMonthView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

struct Scene {
    BusyModel busy{ViewMode::Week};
    std::unique_ptr<QWidget> sidebar;
    MiniMonthView* mini = nullptr;
    AgendaListView* agenda = nullptr;
    QImage image;

    Scene()
    {
        busy.model->setAnchor(busy.model->calendar().date(2026, 3, 2));
        busy.model->reloadEvents(false);
        sidebar = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(sidebar.get());
        mini = new MiniMonthView(*busy.model, sidebar.get());
        agenda = new AgendaListView(*busy.model, sidebar.get());
        column->addWidget(mini);
        column->addWidget(agenda, 1);
        sidebar->resize(232, 820);
        sidebar->show();
        QCoreApplication::processEvents();
        image = QImage(sidebar->size(), QImage::Format_ARGB32_Premultiplied);
    }

    void paint(QWidget* widget)
    {
        image.fill(Theme::current().windowBackground);
        QPainter p(&image);
        widget->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
};

// Made on first use and gone before the application: widgets must not outlive it.
std::unique_ptr<Scene> g_scene;

Scene& scene()
{
    if (!g_scene)
        g_scene = std::make_unique<Scene>();
    return *g_scene;
}

void BM_MiniMonthPaint(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state)
        s.paint(s.mini);
    state.counters["dotted_days"] = static_cast<double>(s.busy.model->miniDots().size());
}
BENCHMARK(BM_MiniMonthPaint)->Unit(benchmark::kMillisecond);

// Onward week after week; every 20 steps the walk starts over (not timed).
void BM_SidebarPage(benchmark::State& state)
{
    Scene& s = scene();
    const Instant from = s.busy.model->calendar().date(2026, 3, 2);
    int steps = 0;
    for (auto _ : state) {
        if (steps++ % 20 == 0) {
            state.PauseTiming();
            s.busy.model->setAnchor(from);
            s.busy.model->reloadEvents(false);
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        s.busy.model->move(1);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s.paint(s.sidebar.get());
    }
    state.counters["agenda_days"] = static_cast<double>(s.busy.model->agendaDays().size());
    state.counters["rows_built"] = static_cast<double>(s.agenda->headers().size());
}
BENCHMARK(BM_SidebarPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, [] { g_scene.reset(); });
}
