// Drawing the month grid over a busy year: 10,000 events in one year over five calendars (a tenth of them
// all-day, some over several days), a month of them loaded. The paint of the whole view into an offscreen
// image (what a frame costs while the grid scrolls by an offset), and a rebuild of the rows and bars followed by
// that paint (what a week step or new events cost). Target: a frame within 16 ms.

#include "BusyYear.h"
#include "WidgetBench.h"
#include "kit/widgets/Theme.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"
#include "support/MemorySource.h"
#include "views/month/widgets/MonthView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kEvents = BusyYear::kEvents;

struct Scene {
    QTemporaryDir dir;
    JsonPrefsStore prefs{QString()};
    std::shared_ptr<MemorySource> source = std::make_shared<MemorySource>();
    std::unique_ptr<AppModel> model;
    std::unique_ptr<QWidget> window;
    MonthView* view = nullptr;
    QImage image;

    explicit Scene(ViewMode mode)
    {
        const AppCalendar cal(2);
        source->cals = BusyYear::calendars();
        const QList<EventInfo> year = BusyYear::events(cal);
        source->setStored(year);
        const Instant now = cal.date(2026, 9, 29, 13, 40);
        model = std::make_unique<AppModel>(
            source, dir.filePath(QStringLiteral("sets.json")), [now] { return now; }, false, false, &prefs);
        model->start(false);
        model->setViewMode(mode);
        window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("main"));
        view = new MonthView(*model, window.get());
        window->resize(1100, 760);
        view->setGeometry(0, 0, 1100, 760);
        window->show();
        QCoreApplication::processEvents();
        view->rebuildNow();
        image = QImage(view->size(), QImage::Format_ARGB32_Premultiplied);
    }

    void paint()
    {
        image.fill(Theme::current().windowBackground);
        QPainter p(&image);
        view->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
};

// Made on first use and gone before the application: widgets must not outlive it.
std::unique_ptr<Scene> g_month;
std::unique_ptr<Scene> g_quarter;

Scene& scene(ViewMode mode)
{
    std::unique_ptr<Scene>& s = mode == ViewMode::Month ? g_month : g_quarter;
    if (!s)
        s = std::make_unique<Scene>(mode);
    return *s;
}

void paint(benchmark::State& state, ViewMode mode)
{
    Scene& s = scene(mode);
    for (auto _ : state)
        s.paint();
    state.counters["events_loaded"] = static_cast<double>(s.model->events().size());
    state.counters["events_in_year"] = kEvents;
}

void rebuildAndPaint(benchmark::State& state, ViewMode mode)
{
    Scene& s = scene(mode);
    for (auto _ : state) {
        s.view->rebuildNow();
        s.paint();
        // The rows' old bars go on the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["events_loaded"] = static_cast<double>(s.model->events().size());
}

} // namespace

BENCHMARK_CAPTURE(paint, month, ViewMode::Month)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rebuildAndPaint, month, ViewMode::Month)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paint, quarter, ViewMode::Quarter)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rebuildAndPaint, quarter, ViewMode::Quarter)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, [] {
        g_month.reset();
        g_quarter.reset();
    });
}
