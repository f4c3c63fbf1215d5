#include "model/RangeLoader.h"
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
        RangeLoader::Request r;
        r.calendarIDs = {QStringLiteral("w")};
        r.calendars = {CalInfo{QStringLiteral("w"), {QStringLiteral("A"), QStringLiteral("仕事")}, Color(), true},
                       CalInfo{QStringLiteral("h"), {QStringLiteral("A"), QStringLiteral("家族")}, Color(), true}};
        return r;
    }
};

TEST_F(RangeLoaderTest, OneLoadReadsOnceAndAnnouncesOnce)
{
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
    m_loader.load(m_source, r);
    EXPECT_TRUE(m_changes.isEmpty());
    RangeLoader::Request elsewhere = request();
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

    r.filter.mergeRank = QHash<QString, int>{{QStringLiteral("h"), 0}, {QStringLiteral("w"), 1}};
    r.filter.hidden.insert(HiddenStore::hideKey(m_source.stored.at(2)), 0);
    m_loader.load(m_source, r);
    QStringList ids;
    for (const EventInfo& e : m_loader.events())
        ids << e.eventID;
    EXPECT_EQ(ids, (QStringList{"a", "b", "holiday"}));
}

} // namespace
