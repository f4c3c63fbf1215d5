/*
 * Checks the list of copied or cut events. Occurrences of one series share an `eventID` but differ
 * in `id()`, and the operations differ in which of the two they go by.
 */
#include "editing/EventClipboard.h"

#include <gtest/gtest.h>

namespace {

EventInfo event(const char* eventID, qint64 startHour)
{
    EventInfo e;
    e.eventID = QString::fromUtf8(eventID);
    e.title = e.eventID;
    e.start = Instant::fromMs(startHour * 3'600'000);
    e.end = e.start.addSecs(3600);
    return e;
}

QStringList ids(const EventClipboard& clipboard)
{
    QStringList out;
    for (const EventInfo& e : clipboard.events)
        out << e.id();
    return out;
}

} // namespace

TEST(EventClipboard, KeepsOccurrencesInPlaceAndDropsWholeSeries)
{
    const EventInfo series10 = event("rec", 10);
    const EventInfo series34 = event("rec", 34);
    const EventInfo single = event("one", 20);
    // Given as hours 34, 20 and 10, the events are kept in order of their start.
    const EventClipboard cut = EventClipboard::of({series34, single, series10}, true);
    EXPECT_EQ(ids(cut), (QStringList{series10.id(), single.id(), series34.id()}));

    // Occurrence ids, not event ids: another occurrence of the series is not in it.
    EXPECT_TRUE(cut.contains(series10));
    EXPECT_FALSE(cut.contains(event("rec", 58)));

    const EventInfo moved = event("one", 99);
    // The moved event now starts at hour 99, after the last one, yet the list is not sorted again.
    const EventClipboard replaced = cut.replacing(single, moved);
    EXPECT_EQ(ids(replaced), (QStringList{series10.id(), moved.id(), series34.id()})) << "stays in its place";
    EXPECT_TRUE(replaced.isCut);

    // Removal goes by event id, so both occurrences of the series go at once.
    const std::optional<EventClipboard> left = cut.removing(QStringLiteral("rec"));
    ASSERT_TRUE(left);
    EXPECT_EQ(ids(*left), QStringList{single.id()});
    EXPECT_TRUE(left->isCut);
    EXPECT_FALSE(left->removing(QStringLiteral("one"))) << "an emptied clipboard is none";
}
