// The header search as it runs once per typing pause on the main thread: 10,000 events over the three years it
// covers (one back, two ahead), read from the source, filtered, sorted and cut to the first hundred.
#include "BusyYear.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"
#include "support/MemorySource.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QStringList kTitles = {QStringLiteral("定例ミーティング"),
                             QStringLiteral("月次報告"),
                             QStringLiteral("Design review"),
                             QStringLiteral("打ち合わせ"),
                             QStringLiteral("歯医者"),
                             QStringLiteral("1on1 with Sato"),
                             QStringLiteral("見積の確認"),
                             QStringLiteral("Lunch")};

struct SearchModel {
    QTemporaryDir dir;
    JsonPrefsStore prefs{QString()};
    std::shared_ptr<MemorySource> source = std::make_shared<MemorySource>();
    std::unique_ptr<AppModel> model;

    SearchModel()
    {
        const AppCalendar cal;
        source->cals = BusyYear::calendars();
        const Instant first = cal.date(2025, 9, 30);
        QList<EventInfo> events;
        for (int i = 0; i < BusyYear::kEvents; ++i) {
            EventInfo e;
            e.eventID = QStringLiteral("event-%1").arg(i);
            e.calendarID = QStringLiteral("cal%1").arg(i % 5);
            e.title = kTitles.at(i % kTitles.size()) + QLatin1Char(' ') + QString::number(i % 97);
            e.location = QStringLiteral("会議室 %1").arg(i % 12);
            e.notes = QStringLiteral("議題: 予算と日程の確認。参加者は各チームの担当者。");
            e.start = cal.atTime(cal.add(CalUnit::Day, (i * 37) % 1095, first), 8 + i % 10, (i % 4) * 15);
            e.end = e.start.addSecs(3600);
            events << e;
        }
        source->setStored(events);
        const Instant now = cal.date(2026, 9, 29, 13, 40);
        model = std::make_unique<AppModel>(
            source, dir.filePath(QStringLiteral("sets.json")), [now] { return now; }, false, false, &prefs);
        model->start(false);
    }
};

void runSearch(benchmark::State& state, const QString& text)
{
    SearchModel m;
    m.model->setSearchText(text);
    for (auto _ : state) {
        m.model->runSearch();
        benchmark::DoNotOptimize(m.model->searchResults().size());
    }
    state.counters["results"] = static_cast<double>(m.model->searchResults().size());
}

// A needle that few events hold, one that many hold (the cut to a hundred), and calendar words with a needle.
void BM_SearchRare(benchmark::State& state)
{
    runSearch(state, QStringLiteral("歯医者 42"));
}
void BM_SearchCommon(benchmark::State& state)
{
    runSearch(state, QStringLiteral("予算"));
}
void BM_SearchCalendarWords(benchmark::State& state)
{
    runSearch(state, QStringLiteral("/calendar review"));
}

} // namespace

BENCHMARK(BM_SearchRare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCommon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCalendarWords)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
