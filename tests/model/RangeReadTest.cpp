#include "model/RangeRead.h"
#include "support/MemorySource.h"

#include <gtest/gtest.h>

namespace {

EventInfo ev(const char* id, int startHour, int endHour, const char* cal)
{
    EventInfo e;
    e.eventID = QString::fromLatin1(id);
    e.calendarID = QString::fromLatin1(cal);
    e.start = Instant::fromSecs(startHour * 3600);
    e.end = Instant::fromSecs(endHour * 3600);
    return e;
}

TimeRange hours(int from, int to)
{
    return {Instant::fromSecs(from * 3600), Instant::fromSecs(to * 3600)};
}

QStringList ids(const QList<EventInfo>& events)
{
    QStringList out;
    for (const EventInfo& e : events)
        out << e.eventID;
    return out;
}

// Each want gets exactly what a read of its own would list, from one read of the union.
TEST(RangeRead, SlicesOneReadPerWant)
{
    MemorySource source;
    source.stored = {
        ev("a", 1, 2, "x"), ev("b", 5, 7, "y"), ev("c", 10, 10, "x"), ev("d", 6, 12, "x"), ev("e", 20, 21, "y")};
    const QList<RangeRead::Want> wants{
        {hours(0, 6), {"x"}},       // a, and d not yet
        {hours(6, 10), {"x", "y"}}, // b and d; c lies at the end
        {hours(10, 24), {"y"}},     // e
        {hours(0, 24), {}},         // no calendars, nothing
    };
    const QList<QList<EventInfo>> slices = RangeRead::read(source, wants);
    EXPECT_EQ(source.listings, 1);
    ASSERT_EQ(slices.size(), wants.size());
    for (qsizetype i = 0; i < wants.size(); ++i) {
        SCOPED_TRACE(i);
        const RangeRead::Want& w = wants.at(i);
        EXPECT_EQ(ids(slices.at(i)), ids(source.events(w.range.start, w.range.end, w.calendarIDs)));
    }
    EXPECT_EQ(ids(slices.at(1)), (QStringList{"b", "d"}));

    // Ranges that touch are read together; one far from them is read apart, without the time between.
    source.listings = 0;
    const QList<QList<EventInfo>> apart = RangeRead::read(source, {{hours(20, 24), {"y"}}, {hours(0, 6), {"x"}}});
    EXPECT_EQ(source.listings, 2);
    EXPECT_EQ(ids(apart.at(0)), QStringList{"e"});
    EXPECT_EQ(ids(apart.at(1)), QStringList{"a"});
    source.listings = 0;
    RangeRead::read(source, {{hours(6, 10), {"y"}}, {hours(0, 6), {"x"}}});
    EXPECT_EQ(source.listings, 1);

    source.listings = 0;
    EXPECT_TRUE(RangeRead::read(source, {{hours(0, 24), {}}}).at(0).isEmpty());
    EXPECT_TRUE(RangeRead::read(source, {}).isEmpty());
    EXPECT_EQ(source.listings, 0);
}

} // namespace
