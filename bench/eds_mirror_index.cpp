// The store's mirror without a store: range reads of a week and a month, and the fill of a calendar, over a
// year of 10,000 and 100,000 generated events (a tenth weekly series ending by count, by date or never, a tenth
// all-day, timed ones in three zones), as a desktop store would hand them over. Also prints the mirror's memory
// per event (heap in use) and the resident size that the fill took.

#include "support/IcsSeries.h"
#include "support/ResidentSize.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <map>

namespace {

// Measures the mirror in isolation: generated iCalendar text is read into series, handed to a
// mirror under this one calendar name, and queried through a snapshot. The week and month reads
// share a filled mirror per event count, while the fill benchmark makes a new one in each
// iteration. Two more skip the mirror: one times the making of series from components already
// parsed, the other the expansion of a single demanding rule. Calendars built without arguments
// rely on the default zone that main sets up first.
const QString kCalendar = QStringLiteral("bench");

// All random choices come from one seeded stream, and the number of draws differs by kind of
// event. Adding or removing a draw therefore changes all the events after it, and the figures with
// them.
QString icsOf(int count)
{
    QRandomGenerator rng(1);
    // Tokyo is listed twice, so about half of the timed events fall in it and a quarter in each of
    // the others.
    const char* zones[] = {"Asia/Tokyo", "Asia/Tokyo", "Europe/London", "America/New_York"};
    QString ics = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n");
    for (int i = 0; i < count; ++i) {
        const QDate d = QDate(2026, 1, 1).addDays(int(rng.bounded(365)));
        const QString day = d.toString(QStringLiteral("yyyyMMdd"));
        ics += QStringLiteral("BEGIN:VEVENT\r\nUID:bench-%1@plenna\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:予定 %1\r\n")
                   .arg(i);
        // All-day events have a last digit of 5 and repeating ones a last digit of 0, so a series
        // is always timed.
        if (i % 10 == 5) {
            // DTEND is exclusive for dates, so a one-day event ends on the following day.
            ics += QStringLiteral("DTSTART;VALUE=DATE:%1\r\nDTEND;VALUE=DATE:%2\r\nTRANSP:TRANSPARENT\r\n")
                       .arg(day, d.addDays(1).toString(QStringLiteral("yyyyMMdd")));
        } else {
            const int hour = 8 + int(rng.bounded(10));
            // The two-argument call fills zone and day in both properties at once; the later ones
            // fill the start and end times.
            ics += QStringLiteral("DTSTART;TZID=%1:%2T%3\r\nDTEND;TZID=%1:%2T%4\r\n")
                       .arg(QLatin1String(zones[rng.bounded(4)]), day)
                       .arg(hour * 10000, 6, 10, QLatin1Char('0'))
                       .arg((hour + 1) * 10000, 6, 10, QLatin1Char('0'));
        }
        if (i % 3 == 0)
            ics += QStringLiteral("LOCATION:会議室A\r\n");
        if (i % 10 == 0) {
            // Of ten kinds, five end by count (4 to 13 weeks), four by date (28 to 111 days after
            // the start) and one never. For 10,000 events that is 1,000 series, about 500, 400 and
            // 100 of them.
            const int kind = int(rng.bounded(10));
            if (kind < 5)
                ics += QStringLiteral("RRULE:FREQ=WEEKLY;COUNT=%1\r\n").arg(4 + rng.bounded(10));
            else if (kind < 9)
                ics += QStringLiteral("RRULE:FREQ=WEEKLY;UNTIL=%1T235959Z\r\n")
                           .arg(d.addDays(28 + int(rng.bounded(84))).toString(QStringLiteral("yyyyMMdd")));
            else
                ics += QStringLiteral("RRULE:FREQ=WEEKLY\r\n");
        }
        ics += QStringLiteral("END:VEVENT\r\n");
    }
    return ics + QStringLiteral("END:VCALENDAR\r\n");
}

// Counts bytes currently allocated, so it drops when memory is freed, whereas resident size may
// stay up because the allocator keeps the pages.
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

struct Fixture {
    Eds::Mirror mirror;
    double bytesPerEvent = 0;     // kept by the mirror
    double fillBytesPerEvent = 0; // resident size that the fill took, the parse of the text included
};

Fixture& fixture(int count)
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    // The lookup inserts a null pointer for a new count, and null means not yet built.
    auto& f = fixtures[count];
    if (f)
        return *f;
    f = std::make_unique<Fixture>();
    // Made before the first readings, so the text itself is not charged to the mirror.
    const QString ics = icsOf(count);
    const long before = residentBytes();
    const size_t heapBefore = heapInUse();
    // The parsed result is a temporary that is gone by the end of this statement. The heap reading
    // after it thus sees what is still held, while the resident size also shows the pages the
    // parse needed on the way.
    f->mirror.setCalendar(kCalendar, IcsSeries::read(ics, kCalendar, AppCalendar(), false));
    f->bytesPerEvent = double(heapInUse() - heapBefore) / count;
    f->fillBytesPerEvent = double(residentBytes() - before) / count;
    return *f;
}

void read(benchmark::State& state, int days)
{
    Fixture& f = fixture(int(state.range(0)));
    const AppCalendar cal;
    const Instant from = cal.date(2026, 6, 1);
    // 7 days end on 8 June, 30 days on 1 July.
    const Instant to = cal.add(CalUnit::Day, days, from);
    // Taken once outside the loop, so the time is that of the search alone.
    const auto snap = f.mirror.snapshot();
    qsizetype n = 0;
    for (auto _ : state) {
        n = Eds::Mirror::events(*snap, from, to, {kCalendar}).size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["events"] = double(state.range(0));
    state.counters["occurrences"] = double(n);
    state.counters["mirror_bytes_per_event"] = f.bytesPerEvent;
    state.counters["fill_rss_per_event"] = f.fillBytesPerEvent;
}

void BM_MirrorWeek(benchmark::State& state)
{
    read(state, 7);
}

void BM_MirrorMonth(benchmark::State& state)
{
    read(state, 30);
}

void BM_MirrorFill(benchmark::State& state)
{
    const QString ics = icsOf(int(state.range(0)));
    for (auto _ : state) {
        // A new mirror for each iteration, so each fill starts from empty; its destruction is
        // timed as well.
        Eds::Mirror mirror;
        mirror.setCalendar(kCalendar, IcsSeries::read(ics, kCalendar, AppCalendar(), false));
        benchmark::DoNotOptimize(mirror.snapshot());
    }
    state.counters["events"] = double(state.range(0));
}

// The fill without the parse of the text, which the store's client does: reading components into series.
void BM_MirrorBuild(benchmark::State& state)
{
    const QByteArray ics = icsOf(int(state.range(0))).toUtf8();
    Eds::Ical root(icalparser_parse_string(ics.constData()));
    // These pointers are borrowed from `root`, which must outlive the loop that clones them.
    std::vector<icalcomponent*> events;
    for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT))
        events.push_back(c);
    const AppCalendar local;
    auto zones = std::make_shared<Eds::ZoneTable>();
    for (auto _ : state) {
        // makeSeries is given its components by move, so each iteration needs fresh clones. Making
        // them is kept out of the time.
        state.PauseTiming();
        std::vector<std::vector<Eds::Ical>> comps;
        for (icalcomponent* c : events) {
            comps.emplace_back();
            comps.back().push_back(Eds::Ical(icalcomponent_new_clone(c)));
        }
        state.ResumeTiming();
        size_t n = 0;
        for (auto& list : comps) {
            // Read before the call, because the list is moved away in the next statement.
            const QString uid = Eds::text(icalcomponent_get_uid(list.front().get()));
            // Counts the components that gave a series; the series itself is dropped at once.
            n += Eds::makeSeries(uid, std::move(list), kCalendar, uid, zones, nullptr, local, false) != nullptr;
        }
        benchmark::DoNotOptimize(n);
    }
    state.counters["events"] = double(state.range(0));
}

// A month of each rule that once hung the window or flooded a query, expanded within the walk's bounds.
void BM_HostileMonth(benchmark::State& state)
{
    // The first two never match, as February has no 30th, so no occurrence ever ends the search.
    // FREQ=SECONDLY has 2,592,000 matches in 30 days. COUNT=100000 in minutes from 1 April lasts a
    // little over 69 days and so runs out on 9 June, inside the month asked for. The last is
    // sparse: five Mondays at two hours each, 10 matches in 720 hours.
    const char* rules[] = {"FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30",
                           "FREQ=HOURLY;BYMONTH=2;BYMONTHDAY=30",
                           "FREQ=SECONDLY",
                           "FREQ=MINUTELY;COUNT=100000",
                           "FREQ=MINUTELY;BYSECOND=30",
                           "FREQ=HOURLY;BYHOUR=9,17;BYDAY=MO"};
    const char* rule = rules[state.range(0)];
    const AppCalendar cal;
    const QString ics = QStringLiteral("BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:h\nDTSTART:20260401T000000Z\n"
                                       "DURATION:PT1M\nRRULE:%1\nEND:VEVENT\nEND:VCALENDAR\n")
                            .arg(QLatin1String(rule));
    // Looked up by the UID written in the text above; the two must agree, since the loop
    // dereferences the result.
    const auto series = IcsSeries::read(ics, kCalendar, cal, false).value(QStringLiteral("h"));
    const Instant from = cal.date(2026, 6, 1);
    const Instant to = cal.date(2026, 7, 1);
    size_t n = 0;
    for (auto _ : state) {
        n = Eds::expand(*series, from, to, cal).size();
        benchmark::DoNotOptimize(n);
    }
    state.SetLabel(rule);
    state.counters["occurrences"] = double(n);
}

BENCHMARK(BM_MirrorWeek)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MirrorMonth)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
// A fixed count keeps the run short, as one iteration parses and loads the whole calendar.
BENCHMARK(BM_MirrorFill)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
// The range includes both ends and indexes the rules array, so it must grow with it.
BENCHMARK(BM_HostileMonth)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
// The fixed count also bounds the untimed cloning, which would otherwise be repeated for as long
// as the library wants more timed work.
BENCHMARK(BM_MirrorBuild)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the refresh, and both before the benchmarks, whose calendars use the
    // default zone.
    qputenv("TZ", "Asia/Tokyo");
    AppCalendar::refreshDefaultZone();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
