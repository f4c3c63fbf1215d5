/*
 * Drives a RangeLoader over an in-memory store and compares its parts (events, mini dots, agenda
 * days, year counts, search results) with what the requests call for. A request says which parts
 * to load and for which days, load() reads the store, and the loader announces the changed parts
 * in one signal, which the fixture records. The first tests count reads and signals and check
 * hiding and merging; the last pages through weeks and holds each step against a second loader
 * that starts empty and loads the same request in full.
 */
#include "model/RangeLoader.h"
#include "events/DuplicateMerge.h"
#include "settings/HiddenStore.h"
#include "support/MemorySource.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

namespace {

class RangeLoaderTest : public ::testing::Test {
protected:
    ZoneGuard m_zone{"Asia/Tokyo"};
    AppCalendar m_cal{2};
    MemorySource m_source;
    RangeLoader m_loader{[this]() -> const AppCalendar& { return m_cal; }};
    QList<RangeLoader::Fields> m_changes;

    void SetUp() override
    {
        QObject::connect(&m_loader, &RangeLoader::changed, [this](RangeLoader::Fields f) { m_changes << f; });
        // The tests lean on this order: stored.at(2) is c, which the filter test hides, and the
        // first three are all timed events.
        m_source.stored = {event("a", 1, 10, "w"), event("b", 3, 9, "h"), event("c", 20, 14, "w")};
    }
    Instant day(int d) const { return m_cal.date(2026, 9, d); }
    EventInfo event(const char* id, int d, int hour, const char* cal) const
    {
        EventInfo e;
        e.eventID = QString::fromLatin1(id);
        e.title = QStringLiteral("会議 %1").arg(e.eventID);
        e.calendarID = QString::fromLatin1(cal);
        e.start = m_cal.atTime(day(d), hour, 0);
        e.end = e.start.addSecs(3600);
        return e;
    }
    RangeLoader::Request request() const
    {
        // Only w is asked for, yet both calendars are described with their paths, so that a search
        // can name h.
        RangeLoader::Request r;
        r.calendarIDs = {QStringLiteral("w")};
        r.calendars = {CalInfo{QStringLiteral("w"), {QStringLiteral("A"), QStringLiteral("仕事")}, Color(), true},
                       CalInfo{QStringLiteral("h"), {QStringLiteral("A"), QStringLiteral("家族")}, Color(), true}};
        return r;
    }
};

TEST_F(RangeLoaderTest, OneLoadReadsOnceAndAnnouncesOnce)
{
    // The text names a calendar by part of its path (家 is in 家族) and then a word of the titles.
    // That picks h, which is not among the calendarIDs, so the single read has to take in h for
    // the search while the other parts leave b out.
    m_loader.setSearchText(QStringLiteral("/家 会議"));
    m_changes.clear();
    RangeLoader::Request r = request();
    r.events = TimeRange{day(1), day(8)};
    r.miniDots = TimeRange{day(1), day(31)};
    r.agendaStart = day(2);
    r.countYear = true;
    r.yearRange = TimeRange{day(1), day(31)};
    r.search = TimeRange{day(1), day(31)};
    m_loader.load(m_source, r);

    EXPECT_EQ(m_source.listings, 1);
    ASSERT_EQ(m_changes.size(), 1);
    EXPECT_EQ(m_changes[0],
              RangeLoader::Field::Events | RangeLoader::Field::MiniDots | RangeLoader::Field::AgendaDays |
                  RangeLoader::Field::YearCounts | RangeLoader::Field::SearchResults);
    ASSERT_EQ(m_loader.events().size(), 1);
    EXPECT_EQ(m_loader.events().first().eventID, QStringLiteral("a"));
    EXPECT_EQ(m_loader.miniDots().keys(), (QList<Instant>{day(1), day(20)}));
    ASSERT_EQ(m_loader.agendaDays().size(), 1) << "from the 2nd: only c";
    EXPECT_EQ(m_loader.agendaDays().first().day, day(20));
    EXPECT_EQ(m_loader.agendaLoadedStart(), day(2));
    EXPECT_EQ(m_loader.yearCounts().value(day(1)), 1);
    ASSERT_EQ(m_loader.searchResults().size(), 1) << "the search names its own calendar";
    EXPECT_EQ(m_loader.searchResults().first().eventID, QStringLiteral("b"));

    // The same load again changes nothing and says nothing; a part not asked for keeps what it has.
    m_changes.clear();
    // This load does read the store again, which brings the count below to 2; it stays silent
    // because the results are equal.
    m_loader.load(m_source, r);
    EXPECT_TRUE(m_changes.isEmpty());
    RangeLoader::Request elsewhere = request();
    // This request sets no range, so nothing is read, and the events are the one part that
    // changes.
    elsewhere.eventsElsewhere = true;
    m_loader.load(m_source, elsewhere);
    EXPECT_EQ(m_source.listings, 2) << "nothing to read";
    ASSERT_EQ(m_changes.size(), 1);
    EXPECT_EQ(m_changes[0], RangeLoader::Field::Events);
    EXPECT_FALSE(m_loader.agendaDays().isEmpty());
    EXPECT_FALSE(m_loader.yearCounts().isEmpty());
}

TEST_F(RangeLoaderTest, TheFilterHidesAndMerges)
{
    // The same all-day holiday in two calendars, ending at the start of the next day. Without a
    // filter both are listed: a, b, c and the two copies make five.
    EventInfo holiday = event("holiday", 21, 0, "h");
    holiday.isAllDay = true;
    holiday.start = day(21);
    holiday.end = day(22);
    EventInfo again = holiday;
    again.eventID = QStringLiteral("holiday-w");
    again.calendarID = QStringLiteral("w");
    m_source.stored << holiday << again;
    RangeLoader::Request r = request();
    r.calendarIDs = {QStringLiteral("w"), QStringLiteral("h")};
    r.events = TimeRange{day(1), day(31)};
    m_loader.load(m_source, r);
    EXPECT_EQ(m_loader.events().size(), 5);

    // The lower rank wins: h at 0 keeps its copy and the one in w goes. With c hidden by its key,
    // a, b and one holiday are left.
    r.filter.mergeRank = QHash<QString, int>{{QStringLiteral("h"), 0}, {QStringLiteral("w"), 1}};
    r.filter.hidden.insert(HiddenStore::hideKey(m_source.stored.at(2)), 0);
    m_loader.load(m_source, r);
    QStringList ids;
    for (const EventInfo& e : m_loader.events())
        ids << e.eventID;
    EXPECT_EQ(ids, (QStringList{"a", "b", "holiday"}));

    // Only all-day events merge; the timed ones between them keep their places, as the plain merge gives them.
    RangeLoader::Filter merge;
    merge.mergeRank = QHash<QString, int>{{QStringLiteral("w"), 0}, {QStringLiteral("h"), 1}};
    // The four all-day entries are one holiday and become one; with a and b that makes three. A
    // list of timed events alone comes back as it was.
    const QList<EventInfo> mixed{holiday, m_source.stored.at(0), again, holiday, m_source.stored.at(1), again};
    EXPECT_EQ(merge.apply(mixed), mergingDuplicates(mixed, *merge.mergeRank, {}));
    EXPECT_EQ(merge.apply(mixed).size(), 3);
    EXPECT_EQ(merge.apply(m_source.stored.mid(0, 3)), m_source.stored.mid(0, 3));
}

// While only the period moves, the loader reads no more than the days new to it, in at most one read, and every
// part ends up as a full load would make it: long, all-day, midnight and merged events at the edges included.
TEST_F(RangeLoaderTest, PagingReadsOnlyNewDaysAndLoadsWhatAFullLoadWould)
{
    // Notes the range of each read before passing it on, so the test can check both how often and
    // how far the loader read.
    struct Recording : MemorySource {
        QList<TimeRange> ranges;
        QList<EventInfo> events(Instant from, Instant to, const QSet<QString>& ids) override
        {
            ranges << TimeRange{from, to};
            return MemorySource::events(from, to, ids);
        }
    };
    Recording source;
    const QStringList cals{QStringLiteral("w"), QStringLiteral("h")};
    // Event i lies i - 40 days from 1 September, so the events run from 40 days before it to 159
    // after. The mini dots of the pages below reach from 17 days before to 116 after, so there are
    // events beyond them on both sides.
    for (int i = 0; i < 200; ++i) {
        const Instant d = m_cal.add(CalUnit::Day, i - 40, day(1));
        EventInfo e = event("e", 1, 0, i % 3 ? "w" : "h");
        e.eventID = QStringLiteral("e%1").arg(i);
        e.start = m_cal.atTime(d, 9 + i % 5, 0);
        e.end = i % 7 == 0 ? m_cal.add(CalUnit::Day, 9, e.start) : e.start.addSecs(3600); // some span a page
        e.isAllDay = i % 11 == 0;
        // Later rules overwrite earlier ones. Event 77 first gets nine days as a multiple of 7,
        // then becomes all-day as a multiple of 11 and lasts 1 + 77 % 3 = 3 days. A multiple of 13
        // ends up without length, whatever it had before.
        if (e.isAllDay) {
            e.start = d;
            e.end = m_cal.add(CalUnit::Day, 1 + i % 3, d);
        }
        if (i % 13 == 0)
            e.end = e.start = d; // a deadline at midnight
        source.stored << e;
        if (i % 17 == 0) { // the same event in the other calendar, merged away
            e.eventID += QStringLiteral("-copy");
            e.calendarID = e.calendarID == cals[0] ? cals[1] : cals[0];
            source.stored << e;
        }
    }
    const auto requestAt = [&](Instant start, int agendaOffset) {
        RangeLoader::Request r = request();
        r.calendarIDs = {cals[0], cals[1]};
        r.filter.mergeRank = QHash<QString, int>{{cals[0], 0}, {cals[1], 1}};
        // Index 5 is e4, because e0 was stored together with its copy. The key is worked out at
        // each call, so it depends on what the store holds at that moment.
        r.filter.hidden.insert(HiddenStore::hideKey(source.stored.at(5)), 0);
        r.events = TimeRange{start, m_cal.add(CalUnit::Day, 7, start)};
        // These are 42 days, from 10 before the page's start to 32 after it, so pages a week apart
        // share 35 of them.
        r.miniDots = TimeRange{m_cal.add(CalUnit::Day, -10, start), m_cal.add(CalUnit::Day, 32, start)};
        r.agendaStart = m_cal.add(CalUnit::Day, agendaOffset, start);
        r.keepFirstAgendaDay = agendaOffset == 2;
        return r;
    };
    // A full load comes first, so that the period-only requests have loaded days to build on.
    m_loader.load(source, requestAt(day(1), 0));
    // Forwards and back by weeks, a jump, and a day chosen inside the week (the agenda alone moves).
    const QList<std::pair<int, int>> steps{{7, 0},
                                           {14, 0},
                                           {21, 0},
                                           {14, 0},
                                           {0, 0},
                                           {-7, 0},
                                           {-7, 2},
                                           {-7, 3},
                                           {-7, 0},
                                           {70, 0},
                                           {77, 0},
                                           {84, 2},
                                           {84, 0}};
    // Flipped before it is tested, so the first, third and further odd steps read ahead and the
    // even ones do not.
    bool readAhead = false;
    for (const auto& [offset, agendaOffset] : steps) {
        // Every other page finds the days after the agenda read ahead, as an idle window reads them.
        if ((readAhead = !readAhead))
            m_loader.readAhead(source);
        const RangeLoader::Request r = [&] {
            RangeLoader::Request paged = requestAt(m_cal.add(CalUnit::Day, offset, day(1)), agendaOffset);
            paged.periodOnly = true;
            return paged;
        }();
        // Cleared after the reading ahead, so that the reads of the page itself are the ones
        // counted.
        source.ranges.clear();
        m_loader.load(source, r);
        const QString step = QStringLiteral("%1/%2").arg(offset).arg(agendaOffset);
        ASSERT_LE(source.ranges.size(), 1) << step.toStdString();

        // A new loader has no earlier days to draw on, so it shows what the store really gives. It
        // reads from the same source and adds to ranges, which is why the count is checked before
        // this.
        RangeLoader full{[this]() -> const AppCalendar& { return m_cal; }};
        RangeLoader::Request fresh = r;
        fresh.periodOnly = false;
        full.load(source, fresh);
        EXPECT_EQ(m_loader.events(), full.events()) << step.toStdString();
        EXPECT_EQ(m_loader.miniDots(), full.miniDots()) << step.toStdString();
        EXPECT_EQ(m_loader.agendaDays(), full.agendaDays()) << step.toStdString();
    }
    // A page inside the agenda's days reads one week at most: the days the agenda newly covers.
    m_loader.load(source, requestAt(day(1), 0));
    RangeLoader::Request next = requestAt(m_cal.add(CalUnit::Day, 7, day(1)), 0);
    next.periodOnly = true;
    source.ranges.clear();
    m_loader.load(source, next);
    ASSERT_EQ(source.ranges.size(), 1);
    // A week is 604800 seconds and the bound adds one hour, 608400 in all, so a read that took in
    // an eighth day would fail.
    EXPECT_LE(source.ranges[0].start.secsTo(source.ranges[0].end), 7 * 86400 + 3600);
    // With those days read ahead, the next page reads nothing and still shows what a full load would.
    m_loader.readAhead(source);
    next = requestAt(m_cal.add(CalUnit::Day, 14, day(1)), 0);
    next.periodOnly = true;
    source.ranges.clear();
    m_loader.load(source, next);
    EXPECT_TRUE(source.ranges.isEmpty());
    {
        RangeLoader full{[this]() -> const AppCalendar& { return m_cal; }};
        RangeLoader::Request fresh = next;
        fresh.periodOnly = false;
        full.load(source, fresh);
        EXPECT_EQ(m_loader.events(), full.events());
        EXPECT_EQ(m_loader.agendaDays(), full.agendaDays());
    }
    // A full load after a change of the store reads everything again.
    source.stored.removeFirst();
    next.periodOnly = false;
    source.ranges.clear();
    m_loader.load(source, next);
    // The mini dots span 42 days, so a read of more than 60 must have gone out for the agenda too.
    // If nothing was read, value(0) gives a default range instead of indexing an empty list.
    EXPECT_GT(source.ranges.value(0).start.secsTo(source.ranges.value(0).end), 60 * 86400);
}

} // namespace
