// Opening the event editor: the sheet built over the demo data, shown, laid out and drawn once into an
// offscreen image, then closed and freed — what a double click costs before the sheet is on screen. The very
// first open of the process (fonts, styles and icon glyphs not yet cached) is reported as "cold_ms". Target: a
// frame within 100 ms, so the sheet needs no copy laid out ahead of time.

#include "WidgetBench.h"
#include "editor/widgets/EditorSheet.h"
#include "events/DemoSource.h"
#include "kit/widgets/Theme.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Scene {
    QTemporaryDir dir;
    JsonPrefsStore prefs{QString()};
    std::unique_ptr<AppModel> model;
    std::unique_ptr<QWidget> window;
    double coldMs = 0;

    Scene()
    {
        const Instant now = DemoSource::now();
        model = std::make_unique<AppModel>(
            std::make_shared<DemoSource>(),
            dir.filePath(QStringLiteral("sets.json")),
            [now] { return now; },
            false,
            false,
            &prefs);
        model->start(false);
        window = std::make_unique<QWidget>();
        window->resize(1100, 760);
        window->show();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        open(true);
        coldMs = double(timer.nsecsElapsed()) / 1e6;
    }

    EventInfo event(const QString& title) const
    {
        for (const EventInfo& e : model->events()) {
            if (e.title == title)
                return e;
        }
        return {};
    }

    void open(bool existing)
    {
        auto* sheet =
            existing
                ? new EditorSheet(*model, event(QStringLiteral("見積の確認")), {}, window.get())
                : new EditorSheet(
                      *model,
                      NewEvent(EventDraft(
                          QString(), DemoSource::now(), DemoSource::now().addSecs(3600), false, QStringLiteral("c1"))),
                      {},
                      window.get());
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->setWindowModality(Qt::WindowModal);
        sheet->show();
        QCoreApplication::processEvents();
        QImage image(sheet->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Theme::current().windowBackground);
        QPainter p(&image);
        sheet->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        p.end();
        sheet->finish();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

void openSheet(benchmark::State& state, bool existing)
{
    Scene& s = scene();
    for (auto _ : state)
        s.open(existing);
    state.counters["cold_ms"] = s.coldMs;
}

} // namespace

BENCHMARK_CAPTURE(openSheet, new_event, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openSheet, existing_event, true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, [] { g_scene.reset(); });
}
