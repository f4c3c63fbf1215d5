// A month of events from the in-process mirror against the store's own range query (generate_instances), on
// calendars of 1,000 and 10,000 events of which a tenth repeat weekly. Needs a private EDS session: run
// build/bench/eds_mirror inside the recipe of scripts/test.sh (a fresh HOME, dbus-run-session, then gdbus wait
// for org.gnome.evolution.dataserver.Sources5). Also prints the mirror's memory per stored event (resident size
// before and after the mirror loads).

#include "core/AppCalendar.h"
#include "events/eds/EdsSource.h"
#include "support/EdsAdmin.h"
#include "support/ResidentSize.h"

#include <libecal/libecal.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Generates a calendar as iCalendar text, writes it to the store, and then reads June 2026 from it
// along two paths: through an EdsSource and through a plain client of the same calendar. Both
// benchmarks take their fixture from one cache keyed by event count, so they query the same data
// and their occurrence counts can be compared. Setup happens on the first request for a size,
// before the timed loop. The process's time zone has to be set before any of this, which main
// does.
struct Fixture {
    QString calendarID;
    std::unique_ptr<EdsSource> source;
    ECalClient* client = nullptr;
    double bytesPerEvent = 0;
    int monthEvents = 0;
};

QString icsOf(int count)
{
    // A fixed seed gives the same days and hours on each run, so figures can be compared between
    // runs.
    QRandomGenerator rng(42);
    QString ics = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n");
    for (int i = 0; i < count; ++i) {
        // Offsets 0 to 364 cover 1 January to 31 December 2026. Hours run from 8 to 17 and events
        // last one hour, so none crosses midnight.
        const int day = int(rng.bounded(365));
        const int hour = 8 + int(rng.bounded(10));
        const QDate d = QDate(2026, 1, 1).addDays(day);
        // Multiplying by 10000 shifts the hour into HHMMSS and the padding restores the leading
        // zero: 8 becomes 80000, then "080000".
        const QString start = QStringLiteral("%1T%2")
                                  .arg(d.toString(QStringLiteral("yyyyMMdd")))
                                  .arg(hour * 10000, 6, 10, QLatin1Char('0'));
        const QString end = QStringLiteral("%1T%2")
                                .arg(d.toString(QStringLiteral("yyyyMMdd")))
                                .arg((hour + 1) * 10000, 6, 10, QLatin1Char('0'));
        // The first arg fills both %1 markers, the UID and the summary. The zone is written with
        // libical's own prefix for built-in zones, as the text carries no VTIMEZONE.
        ics += QStringLiteral("BEGIN:VEVENT\r\nUID:bench-%1@plenna\r\nSUMMARY:予定 %1\r\n"
                              "DTSTART;TZID=/freeassociation.sourceforge.net/Asia/Tokyo:%2\r\n"
                              "DTEND;TZID=/freeassociation.sourceforge.net/Asia/Tokyo:%3\r\n")
                   .arg(i)
                   .arg(start, end);
        // With neither COUNT nor UNTIL the series never ends, so one begun in January still adds
        // four or five occurrences to June.
        if (i % 10 == 0)
            ics += QStringLiteral("RRULE:FREQ=WEEKLY\r\n");
        ics += QStringLiteral("END:VEVENT\r\n");
    }
    ics += QStringLiteral("END:VCALENDAR\r\n");
    return ics;
}

Fixture& fixture(int count)
{
    // A map keeps its elements in place on insertion, so a reference handed out earlier survives
    // the creation of another size.
    static std::map<int, Fixture> fixtures;
    auto found = fixtures.find(count);
    if (found != fixtures.end())
        return found->second;
    Fixture& f = fixtures[count];
    f.calendarID = EdsAdmin::createLocalCalendar(QStringLiteral("bench %1").arg(count));
    const QString error = EdsAdmin::writeRaw(f.calendarID, icsOf(count));
    // Stops the program, since timings over a partly filled calendar would mean nothing.
    if (!error.isEmpty())
        qFatal("could not fill the calendar: %s", qPrintable(error));
    // Only the construction of the source lies between the two readings; the text and the write to
    // the store come before them.
    const long before = residentBytes();
    f.source = std::make_unique<EdsSource>();
    const long after = residentBytes();
    f.bytesPerEvent = double(after - before) / count;

    ESourceRegistry* reg = e_source_registry_new_sync(nullptr, nullptr);
    const QByteArray id = f.calendarID.toUtf8();
    ESource* src = e_source_registry_ref_source(reg, id.constData());
    // The -1 asks not to wait for the backend to report itself connected.
    f.client = E_CAL_CLIENT(
        e_cal_client_connect_sync(src, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, static_cast<guint32>(-1), nullptr, nullptr));
    // Gives back the reference taken by the lookup; the client holds its own.
    g_object_unref(src);
    return f;
}

void monthRange(Instant& from, Instant& to)
{
    const AppCalendar cal(1, QStringLiteral("Asia/Tokyo"));
    from = cal.date(2026, 6, 1);
    to = cal.date(2026, 7, 1);
}

void BM_MirrorMonth(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    Instant from, to;
    monthRange(from, to);
    // Limits the query to this fixture's calendar, as the session holds one for each size set up
    // so far.
    const QSet<QString> ids{f.calendarID};
    qsizetype n = 0;
    for (auto _ : state) {
        // The list is also freed inside the loop, so its release is part of the time.
        const auto list = f.source->events(from, to, ids);
        n = list.size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["events"] = double(state.range(0));
    state.counters["occurrences"] = double(n);
    state.counters["mirror_bytes_per_event"] = f.bytesPerEvent;
}

// Adds one to the int behind `data` for each instance. Returning TRUE asks for the next one; FALSE
// would end the walk early and lower the count.
gboolean countInstance(ICalComponent*, ICalTime*, ICalTime*, gpointer data, GCancellable*, GError**)
{
    ++*static_cast<int*>(data);
    return TRUE;
}

void BM_StoreMonth(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    Instant from, to;
    monthRange(from, to);
    int n = 0;
    for (auto _ : state) {
        // The callback only adds, so without the reset the count would grow with the number of
        // iterations.
        n = 0;
        // The client takes whole seconds, so the milliseconds are divided; the bounds are
        // midnights and lose nothing.
        e_cal_client_generate_instances_sync(
            f.client, time_t(from.ms() / 1000), time_t(to.ms() / 1000), nullptr, &countInstance, &n);
        benchmark::DoNotOptimize(n);
    }
    state.counters["events"] = double(state.range(0));
    state.counters["occurrences"] = double(n);
}

BENCHMARK(BM_MirrorMonth)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreMonth)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before the refresh, so that the default zone is read from the new value.
    qputenv("TZ", "Asia/Tokyo");
    AppCalendar::refreshDefaultZone();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
