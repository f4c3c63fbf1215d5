/*
 * Pins down the demo event source: its seeded events, range queries, lookups, edits, removal and
 * restore. Each test builds its own source, so it begins with 35 events and new IDs count from
 * new1. Changes are read back through events(), mostly with the helpers below, rather than from
 * inner state. The nine weekly meetings share the ID "rec", so occurrence() tells them apart by
 * start time. The order of the listing matters, because several tests rely on indexes and on new
 * events going to the end.
 */
#include "model/DemoSource.h"
#include "model/AppCalendar.h"
#include "model/SourceError.h"
#include "model/demo/PrintEvent.h"
#include "support/ZoneGuard.h"

#include <QStringList>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

// An empty set of calendars matches no events, so a full listing has to name all five.
const QSet<QString> kAllCalendars{
    QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("c4"), QStringLiteral("c5")};

// Builds a calendar on each call instead of keeping one, since the daylight saving test runs in
// another zone.
Instant at(int month, int day, int hour = 0, int minute = 0)
{
    return AppCalendar().date(2026, month, day, hour, minute);
}

QList<EventInfo> everything(DemoSource& source)
{
    // The range ends 400 days after 31 December 2026, in February 2028. The LL suffix matters: 400
    // times 86,400,000 is 34,560,000,000, which overflows a 32-bit int.
    return source.events(Instant::fromMs(0), at(12, 31).addMs(400LL * 86'400'000), kAllCalendars);
}

QStringList ids(const QList<EventInfo>& events)
{
    QStringList out;
    for (const EventInfo& e : events)
        out.append(e.eventID);
    return out;
}

QList<EventInfo> withID(DemoSource& source, const QString& eventID)
{
    QList<EventInfo> out;
    for (const EventInfo& e : everything(source)) {
        if (e.eventID == eventID)
            out.append(e);
    }
    return out;
}

// Finds the meeting that starts at 10:00 on the given day. If there is none, the test is marked as
// failed but goes on with an empty event.
EventInfo occurrence(DemoSource& source, int month, int day)
{
    for (const EventInfo& e : withID(source, QStringLiteral("rec"))) {
        if (e.start == at(month, day, 10))
            return e;
    }
    ADD_FAILURE() << "no meeting on " << month << "/" << day;
    return {};
}

std::string text(const QString& s)
{
    return s.toStdString();
}

} // namespace

TEST(DemoSource, SeedListsInStoreOrder)
{
    DemoSource source;
    const QList<EventInfo> listed = source.events(at(9, 1), at(11, 1), kAllCalendars);
    // Store order is not time order. The meeting of 29 September comes first, and the other eight
    // follow from index 9, each paired with an "s" event.
    const QStringList expected = QStringLiteral("rec e2 e3 e4 e5 e6 e7 e8 e9 rec s-4 rec s-3 rec s-2 rec s-1 rec s1 "
                                                "rec s2 rec s3 rec s4 m1 m2 m3 m4 m5 b1 b2 b3 n1 n2")
                                     .split(QLatin1Char(' '));
    EXPECT_EQ(ids(listed), expected);

    struct Row {
        int index;
        Instant start;
        Instant end;
        bool allDay;
    };
    // The index is the place in the list above: 4 is e5, 10 is s-4 and 24 is s4. An all-day event
    // ends at midnight of the next day, so e5 runs from 1 to 2 October.
    const Row rows[] = {
        {0, at(9, 29, 10), at(9, 29, 11), false},
        {4, at(10, 1), at(10, 2), true},
        {8, at(9, 28, 9), at(9, 28, 10), false},
        {9, at(9, 1, 10), at(9, 1, 11), false},
        {10, at(9, 3, 13), at(9, 3, 15), false},
        {24, at(10, 29, 13), at(10, 29, 15), false},
        {26, at(9, 25), at(9, 26), true},
        {32, at(9, 29, 15), at(10, 1, 11), false},
        {34, at(10, 18, 22), at(10, 19, 6), false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(listed[r.index].start, r.start) << r.index;
        EXPECT_EQ(listed[r.index].end, r.end) << r.index;
        EXPECT_EQ(listed[r.index].isAllDay, r.allDay) << r.index;
    }
    EXPECT_EQ(listed[0].notes, QStringLiteral("議事録は Quillet に"));
    EXPECT_FALSE(listed[9].notes.has_value()) << "only the first meeting has notes";
    EXPECT_TRUE(listed[9].isRecurring);
    EXPECT_EQ(listed[9].repeatChoice, RepeatChoice::Weekly);
    EXPECT_EQ(listed[2].url, QStringLiteral("https://example.com/estimate"));
    EXPECT_EQ(listed[3].calendarID, QStringLiteral("c3"));
}

// An event is listed when it starts before the range ends and ends after the range starts.
// Touching is not enough: e9 is missing from 10:00–10:30 and from 8:00–9:00, but one shared
// minute, 9:59–10:00, includes it.
TEST(DemoSource, RangeIsStrictAtBothEnds)
{
    DemoSource source;
    EXPECT_TRUE(source.events(at(9, 1), at(11, 1), {}).isEmpty());
    const QSet<QString> c1{QStringLiteral("c1")};
    // e9 runs 9:00–10:00 on 28 September.
    EXPECT_FALSE(ids(source.events(at(9, 28, 10), at(9, 28, 10, 30), c1)).contains(QStringLiteral("e9")));
    EXPECT_FALSE(ids(source.events(at(9, 28, 8), at(9, 28, 9), c1)).contains(QStringLiteral("e9")));
    EXPECT_TRUE(ids(source.events(at(9, 28, 9, 59), at(9, 28, 10), c1)).contains(QStringLiteral("e9")));
}

TEST(DemoSource, CalendarsAndLookups)
{
    DemoSource source;
    const QList<CalInfo> cals = source.calendars();
    ASSERT_EQ(cals.size(), 5);
    EXPECT_EQ(source.defaultCalendar(), cals.first().ref);
    EXPECT_EQ(cals.first().ref, (CalendarRef{QStringLiteral("Google"), QStringLiteral("仕事")}));
    EXPECT_FALSE(cals[3].writable);
    EXPECT_EQ(cals[4].ref.source, QStringLiteral("iCloud"));
    EXPECT_EQ(source.requestAccess(), AccessState::Granted);
    // A lookup by the shared ID gives the earliest meeting, 1 September, although the one of 29
    // September is stored first.
    EXPECT_EQ(source.event(QStringLiteral("rec"))->start, at(9, 1, 10));
    EXPECT_FALSE(source.event(QStringLiteral("nothing")).has_value());
    EXPECT_EQ(DemoSource::now(), at(9, 29, 13, 40));
}

TEST(DemoSource, AddAndCreateNumberNewEvents)
{
    DemoSource source;
    // Without a start the event begins at the demo's now, 13:40, and without an end it lasts one
    // hour. The 10 passed to add() leaves no alarm on the event.
    ParsedEvent noStart;
    noStart.title = QStringLiteral("電話");
    EXPECT_EQ(source.add(noStart, QStringLiteral("c4"), 10), QStringLiteral("new1"));
    // value(0) gives an empty event when nothing was found, so the checks fail without an index
    // out of range.
    const EventInfo added = withID(source, QStringLiteral("new1")).value(0);
    EXPECT_EQ(added.start, at(9, 29, 13, 40));
    EXPECT_EQ(added.end, at(9, 29, 14, 40));
    EXPECT_EQ(added.calendarID, QStringLiteral("c4")) << "read-only calendars are not checked";
    EXPECT_FALSE(added.alarmMinutes.has_value());

    ParsedEvent timed;
    timed.start = at(10, 2, 9);
    timed.location = QStringLiteral("駅");
    EXPECT_EQ(source.add(timed, QStringLiteral("c1"), std::nullopt), QStringLiteral("new2"));
    const EventInfo second = withID(source, QStringLiteral("new2")).value(0);
    EXPECT_EQ(second.end, at(10, 2, 10));
    EXPECT_EQ(second.title, QString()) << "an empty title stays empty";
    EXPECT_EQ(second.location, QStringLiteral("駅"));

    EventDraft draft(QStringLiteral("月例"), at(10, 5, 9), at(10, 5, 10), false, QStringLiteral("c2"));
    // The source keeps only part of a draft. A repeat choice makes the event recurring but reads
    // back as None, and the alarm and the link are dropped.
    draft.repeatChoice = RepeatChoice::Monthly;
    draft.alarmMinutes = -5;
    draft.url = QStringLiteral("https://example.com");
    EXPECT_EQ(source.create(draft), QStringLiteral("new3"));
    const EventInfo created = withID(source, QStringLiteral("new3")).value(0);
    EXPECT_TRUE(created.isRecurring);
    EXPECT_EQ(created.repeatChoice, RepeatChoice::None);
    EXPECT_EQ(created.location, QString()) << "empty texts of a draft are kept as empty texts";
    EXPECT_FALSE(created.url.has_value());
    EXPECT_FALSE(created.alarmMinutes.has_value());
    EXPECT_EQ(ids(everything(source)).last(), QStringLiteral("new3"));
}

TEST(DemoSource, UpdateChangesOneStoredOccurrence)
{
    DemoSource source;
    const EventInfo shown = occurrence(source, 10, 6);
    EventDraft draft(shown);
    draft.title = QStringLiteral("臨時");
    draft.start = at(10, 6, 16);
    draft.end = at(10, 6, 17);
    // The span asks for all future events, yet one stored meeting changes and the other eight stay
    // as they were.
    const EventInfo result = source.update(shown, draft, EditSpan::FutureEvents);
    EXPECT_EQ(result.eventID, QStringLiteral("rec"));
    EXPECT_TRUE(result.isRecurring);
    EXPECT_EQ(result.repeatChoice, RepeatChoice::None);

    const QList<EventInfo> meetings = withID(source, QStringLiteral("rec"));
    EXPECT_EQ(meetings.size(), 9);
    int renamed = 0;
    // Each comparison adds 0 or 1, so the sum is the number of renamed meetings.
    for (const EventInfo& e : meetings)
        renamed += e.title == QStringLiteral("臨時");
    EXPECT_EQ(renamed, 1);

    // An unknown ID is no error: the call returns an event with that ID and stores nothing.
    EventInfo gone = shown;
    gone.eventID = QStringLiteral("nowhere");
    const QList<EventInfo> before = everything(source);
    EXPECT_EQ(source.update(gone, draft, EditSpan::ThisEvent).eventID, QStringLiteral("nowhere"));
    EXPECT_EQ(everything(source), before);
}

TEST(DemoSource, RemoveFollowingOccurrences)
{
    struct Case {
        int month;
        int day;
        EditSpan span;
        int remaining;
        bool seriesRemains;
    };
    // The meetings fall on 1, 8, 15, 22 and 29 September and 6, 13, 20 and 27 October. Removing
    // from 29 September on takes five and leaves four; from 1 September nothing is left, so
    // seriesRemains is false. It is also false when a single occurrence goes, even though eight
    // remain.
    const Case cases[] = {
        {9, 29, EditSpan::FutureEvents, 4, true},
        {9, 1, EditSpan::FutureEvents, 0, false},
        {10, 27, EditSpan::FutureEvents, 8, true},
        {9, 29, EditSpan::ThisEvent, 8, false},
    };
    for (const Case& c : cases) {
        // A new source for each case, since every removal has to start from nine meetings.
        DemoSource source;
        const DeletedEvent d = source.remove(occurrence(source, c.month, c.day), c.span);
        EXPECT_EQ(withID(source, QStringLiteral("rec")).size(), c.remaining) << c.month << "/" << c.day;
        EXPECT_EQ(d.seriesRemains, c.seriesRemains) << c.month << "/" << c.day;
        EXPECT_FALSE(d.rules.has_value());
        EXPECT_FALSE(QUuid::fromString(d.token).isNull());
    }
}

TEST(DemoSource, RestoreAppendsOnceThenFails)
{
    DemoSource source;
    const DeletedEvent d = source.remove(occurrence(source, 9, 29), EditSpan::FutureEvents);
    EXPECT_EQ(source.restore(d), QStringLiteral("rec"));
    const QList<EventInfo> all = everything(source);
    EXPECT_EQ(all.size(), 35);
    // Five of the 35 events were removed, so the 30 left fill indexes 0 to 29 and the restored
    // ones take 30 to 34.
    for (int i = 30; i < 35; ++i)
        EXPECT_EQ(all[i].eventID, QStringLiteral("rec")) << "restored occurrences go to the end";
    EXPECT_EQ(all[30].start, at(9, 29, 10));

    try {
        // The first restore used up the deletion, so the same one cannot add the meetings twice.
        source.restore(d);
        FAIL() << "a second restore must fail";
    } catch (const SourceError& e) {
        EXPECT_EQ(e.kind(), SourceError::Kind::EventNotFound);
        EXPECT_EQ(text(e.text()), "予定が見つかりません（ほかで削除されたか、移動された可能性があります）");
    }
    EXPECT_EQ(everything(source), all) << "a failed restore changes nothing";
    // This deletion was built by hand and did not come from remove(), so the source does not know
    // it.
    EXPECT_THROW(source.restore(DeletedEvent(all[0], EditSpan::ThisEvent)), SourceError);
}

TEST(DemoSource, RestoringOneOccurrenceMakesASingleEvent)
{
    DemoSource source;
    const EventInfo shown = occurrence(source, 10, 13);
    const DeletedEvent d = source.remove(shown, EditSpan::ThisEvent);
    // A single occurrence returns as an event of its own with the next new ID, outside the series.
    EXPECT_EQ(source.restore(d), QStringLiteral("new1"));
    const EventInfo single = withID(source, QStringLiteral("new1")).value(0);
    EXPECT_FALSE(single.isRecurring);
    EXPECT_EQ(single.start, shown.start);
    EXPECT_EQ(single.location, shown.location);
    EXPECT_EQ(withID(source, QStringLiteral("rec")).size(), 8) << "the occurrence itself does not come back";

    EventInfo missing = shown;
    missing.eventID = QStringLiteral("missing");
    missing.isRecurring = false;
    const QList<EventInfo> before = everything(source);
    // Removing an event that is not stored changes nothing but still returns a deletion that
    // restore() accepts. Restoring it gives the old ID back and adds no event.
    const DeletedEvent nothing = source.remove(missing, EditSpan::ThisEvent);
    EXPECT_EQ(everything(source), before);
    EXPECT_EQ(source.restore(nothing), QStringLiteral("missing"));
    EXPECT_EQ(everything(source), before);
}

TEST(DemoSource, ListingFromAnotherThreadWhileWriting)
{
    DemoSource source;
    std::atomic<bool> stop = false;
    std::atomic<int> reads = 0;
    // The thread uses the source and both flags by reference, so it must be joined before they go
    // out of scope. A return before the join would end the program, because a running std::thread
    // may not be destroyed.
    std::thread reader([&] {
        while (!stop) {
            const int n = everything(source).size();
            // The writer only adds, so a listing taken at any moment holds at least the 35 seeded
            // events.
            EXPECT_GE(n, 35);
            ++reads;
        }
    });
    ParsedEvent p;
    for (int i = 0; i < 200; ++i)
        source.add(p, QStringLiteral("c1"), std::nullopt);
    // The 200 additions can finish before the reader gets going. Waiting for one read makes sure
    // that the thread has listed at least once.
    while (reads == 0)
        std::this_thread::yield();
    stop = true;
    reader.join();
    EXPECT_EQ(everything(source).size(), 235);
}

TEST(DemoSource, SeedCountsElapsedMinutesAcrossADaylightSavingChange)
{
    // Set before the source is built, so that the seed and at() both work in Berlin time.
    ZoneGuard zone("Europe/Berlin");
    DemoSource source;
    const QList<EventInfo> meetings = withID(source, QStringLiteral("rec"));
    // first() and last() follow store order: 29 September and 27 October. occurrence() would not
    // find the latter here, as it looks for 10:00.
    ASSERT_EQ(meetings.size(), 9);
    // Summer time ends on 25 October 2026, so the last meeting, 29 days and 10 hours after the base, is at 9:00.
    EXPECT_EQ(meetings.last().start, at(10, 27, 9));
    EXPECT_EQ(meetings.first().start, at(9, 29, 10));
}
