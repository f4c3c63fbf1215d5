/*
 * Exercises the demo event source through listing, lookup, adding, updating, removing and
 * restoring, with its seed events as the known starting point. Each test builds its own source, so
 * new ids start again at new1 and no test sees another's writes. Listings keep the order of the
 * store and additions go to its end, which lets tests find events by index. Removing returns a
 * DeletedEvent, which restore takes to bring events back. Meetings of the weekly series share the
 * id rec and are told apart by their start.
 */
#include "events/DemoSource.h"
#include "core/AppCalendar.h"
#include "events/SourceError.h"
#include "events/demo/PrintEvent.h"
#include "support/ZoneGuard.h"

#include <QStringList>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

const QSet<QString> kAllCalendars{
    QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("c4"), QStringLiteral("c5")};

// Gives a wall-clock time in 2026. The calendar is made at each call, not kept, and the daylight
// saving test expects these times in the zone it sets.
Instant at(int month, int day, int hour = 0, int minute = 0)
{
    return AppCalendar().date(2026, month, day, hour, minute);
}

// Lists the store over a range wide enough for the events these tests create. 400 days are
// 34,560,000,000 ms, more than 32 bits hold, hence the LL.
QList<EventInfo> everything(DemoSource& source)
{
    return source.events(Instant::fromMs(0), at(12, 31).addMs(400LL * 86'400'000), kAllCalendars);
}

QStringList ids(const QList<EventInfo>& events)
{
    QStringList out;
    for (const EventInfo& e : events)
        out.append(e.eventID);
    return out;
}

// Returns a list because a series has several events with one id. Callers that expect a single
// event take value(0), which gives a default event when there is none.
QList<EventInfo> withID(DemoSource& source, const QString& eventID)
{
    QList<EventInfo> out;
    for (const EventInfo& e : everything(source)) {
        if (e.eventID == eventID)
            out.append(e);
    }
    return out;
}

// Finds the meeting by its 10:00 start, so it no longer matches once an update has moved it. A
// miss is recorded as a failure, but the caller goes on with a default event.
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
    struct Row {
        const char* eventID;
        const char* title;
        const char* calendar;
        Instant start;
        Instant end;
        bool allDay;
        const char* location; // nullptr: none
    };
    const char* online = "オンライン";
    // Rows are in store order, not by time: e9 on 28 September follows e8 on 4 October. All-day
    // events end at midnight after their last day, so b1 covers 29 September to 1 October.
    std::vector<Row> rows = {
        {"rec", "定例ミーティング", "c1", at(9, 29, 10), at(9, 29, 11), false, online},
        {"e2", "窓口相談", "c2", at(9, 29, 10, 30), at(9, 29, 12), false, "ミナモ会館"},
        {"e3", "見積の確認", "c1", at(9, 29, 11), at(9, 29, 11, 30), false, nullptr},
        {"e4", "セミナー準備", "c3", at(9, 30, 14), at(9, 30, 17), false, nullptr},
        {"e5", "月次レポート", "c1", at(10, 1), at(10, 2), true, nullptr},
        {"e6", "専門家派遣（岩手）", "c2", at(10, 1, 13), at(10, 1, 16), false, "盛岡"},
        {"e7", "家族で夕食", "c5", at(10, 2, 18, 30), at(10, 2, 20), false, nullptr},
        {"e8", "体育の日", "c4", at(10, 4), at(10, 5), true, nullptr},
        {"e9", "打ち合わせ", "c1", at(9, 28, 9), at(9, 28, 10), false, nullptr},
    };
    // Four weeks before and four after the main week. 29 September and 1 October are left out,
    // since the meeting of the 29th is already the first row and there is no s0.
    const int tuesdays[][2] = {{9, 1}, {9, 8}, {9, 15}, {9, 22}, {10, 6}, {10, 13}, {10, 20}, {10, 27}};
    const int thursdays[][2] = {{9, 3}, {9, 10}, {9, 17}, {9, 24}, {10, 8}, {10, 15}, {10, 22}, {10, 29}};
    const char* weekIDs[] = {"s-4", "s-3", "s-2", "s-1", "s1", "s2", "s3", "s4"};
    // Each week adds a meeting and then a consultation, so 16 rows join the 9 above, and the 10
    // below bring the total to 35.
    for (int i = 0; i < 8; ++i) {
        const auto [tm, td] = tuesdays[i];
        const auto [hm, hd] = thursdays[i];
        rows.push_back({"rec", "定例ミーティング", "c1", at(tm, td, 10), at(tm, td, 11), false, online});
        rows.push_back({weekIDs[i], "窓口相談", "c2", at(hm, hd, 13), at(hm, hd, 15), false, nullptr});
    }
    rows.insert(rows.end(),
                {
                    {"m1", "セミナー（仙台）", "c3", at(10, 14, 13), at(10, 14, 16), false, "仙台"},
                    {"m2", "請求の締め", "c1", at(9, 25), at(9, 26), true, nullptr},
                    {"m3", "打ち合わせ", "c1", at(9, 25, 15), at(9, 25, 16), false, nullptr},
                    {"m4", "移動", "c1", at(9, 25, 17), at(9, 25, 18), false, nullptr},
                    {"m5", "懇親会", "c2", at(9, 25, 19), at(9, 25, 21), false, nullptr},
                    {"b1", "出張（東京）", "c1", at(9, 29), at(10, 2), true, nullptr},
                    {"b2", "展示会", "c3", at(10, 3), at(10, 7), true, nullptr},
                    {"b3", "Stay at ツキミホテル", "c5", at(9, 29, 15), at(10, 1, 11), false, nullptr},
                    {"n1", "夜行バス", "c2", at(10, 9, 23), at(10, 10, 7), false, nullptr},
                    {"n2", "夜間作業", "c1", at(10, 18, 22), at(10, 19, 6), false, nullptr},
                });

    DemoSource source;
    const QList<EventInfo> listed = source.events(at(9, 1), at(11, 1), kAllCalendars);
    // Must stop on a mismatch, since the loop indexes the listing by row.
    ASSERT_EQ(listed.size(), qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const EventInfo& e = listed[qsizetype(i)];
        EXPECT_EQ(e.eventID, QString::fromUtf8(r.eventID)) << i;
        EXPECT_EQ(e.title, QString::fromUtf8(r.title)) << i;
        EXPECT_EQ(e.calendarID, QString::fromUtf8(r.calendar)) << i;
        EXPECT_EQ(e.start, r.start) << i;
        EXPECT_EQ(e.end, r.end) << i;
        EXPECT_EQ(e.isAllDay, r.allDay) << i;
        // A missing location has to be no value, not an empty text.
        EXPECT_EQ(e.location, r.location ? std::optional(QString::fromUtf8(r.location)) : std::nullopt) << i;
        EXPECT_EQ(e.isRecurring, e.eventID == QStringLiteral("rec")) << i;
        EXPECT_EQ(e.repeatChoice, e.isRecurring ? RepeatChoice::Weekly : RepeatChoice::None) << i;
        EXPECT_FALSE(e.alarmMinutes.has_value()) << i;
        EXPECT_TRUE(e.busy) << i;
        EXPECT_EQ(e.url.has_value(), e.eventID == QStringLiteral("e3")) << i;
    }
    EXPECT_EQ(listed[0].notes, QStringLiteral("議事録は Quillet に"));
    // Index 9 is the first row after the nine fixed ones, the meeting of 1 September.
    EXPECT_FALSE(listed[9].notes.has_value()) << "only the first meeting has notes";
    EXPECT_EQ(listed[2].url, QStringLiteral("https://example.com/estimate"));
}

TEST(DemoSource, RangeIsStrictAtBothEnds)
{
    DemoSource source;
    // An empty calendar set selects nothing; it does not mean all calendars.
    EXPECT_TRUE(source.events(at(9, 1), at(11, 1), {}).isEmpty());
    // An event is listed only if it ends after the range starts and starts before the range ends,
    // so touching at 10:00 or at 9:00 is not enough, while one shared minute is.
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
    // Looking up a series gives its earliest meeting, although the one of 29 September comes first
    // in the store.
    EXPECT_EQ(source.event(QStringLiteral("rec"))->start, at(9, 1, 10));
    EXPECT_FALSE(source.event(QStringLiteral("nothing")).has_value());
    EXPECT_EQ(DemoSource::now(), at(9, 29, 13, 40));
}

TEST(DemoSource, AddAndCreateNumberNewEvents)
{
    DemoSource source;
    // Without a start, the event begins at the source's fixed current time, 13:40 on 29 September,
    // and lasts one hour.
    ParsedEvent noStart;
    noStart.title = QStringLiteral("電話");
    EXPECT_EQ(source.add(noStart, QStringLiteral("c4"), 10), QStringLiteral("new1"));
    const EventInfo added = withID(source, QStringLiteral("new1")).value(0);
    EXPECT_EQ(added.start, at(9, 29, 13, 40));
    EXPECT_EQ(added.end, at(9, 29, 14, 40));
    EXPECT_EQ(added.calendarID, QStringLiteral("c4")) << "read-only calendars are not checked";
    // The alarm of 10 passed to add is not stored.
    EXPECT_FALSE(added.alarmMinutes.has_value());

    ParsedEvent timed;
    timed.start = at(10, 2, 9);
    timed.location = QStringLiteral("駅");
    EXPECT_EQ(source.add(timed, QStringLiteral("c1"), std::nullopt), QStringLiteral("new2"));
    const EventInfo second = withID(source, QStringLiteral("new2")).value(0);
    EXPECT_EQ(second.end, at(10, 2, 10));
    EXPECT_EQ(second.title, QString()) << "an empty title stays empty";
    EXPECT_EQ(second.location, QStringLiteral("駅"));

    // Drafts draw on the same counter as add, hence new3. The result is flagged as recurring, but
    // the repeat choice, alarm and link of the draft are not kept.
    EventDraft draft(QStringLiteral("月例"), at(10, 5, 9), at(10, 5, 10), false, QStringLiteral("c2"));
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
    // Even with FutureEvents only the given occurrence changes; the counts below show nine
    // meetings with one renamed.
    const EventInfo result = source.update(shown, draft, EditSpan::FutureEvents);
    EXPECT_EQ(result.eventID, QStringLiteral("rec"));
    EXPECT_TRUE(result.isRecurring);
    EXPECT_EQ(result.repeatChoice, RepeatChoice::None);

    const QList<EventInfo> meetings = withID(source, QStringLiteral("rec"));
    EXPECT_EQ(meetings.size(), 9);
    int renamed = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const EventInfo& e : meetings)
        renamed += e.title == QStringLiteral("臨時");
    EXPECT_EQ(renamed, 1);

    // An id that is not in the store leaves the store as it was, and the returned event still
    // carries that id.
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
    // from 29 September on takes five and leaves four. seriesRemains is true only when following
    // events were removed and earlier ones are left; removing a single occurrence leaves it false.
    const Case cases[] = {
        {9, 29, EditSpan::FutureEvents, 4, true},
        {9, 1, EditSpan::FutureEvents, 0, false},
        {10, 27, EditSpan::FutureEvents, 8, true},
        {9, 29, EditSpan::ThisEvent, 8, false},
    };
    for (const Case& c : cases) {
        // Removal changes the store, so each case needs a fresh source.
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
    // This takes out the five meetings from 29 September on, leaving 30 events, so the restored
    // ones land at indexes 30 to 34 and keep the id rec.
    const DeletedEvent d = source.remove(occurrence(source, 9, 29), EditSpan::FutureEvents);
    EXPECT_EQ(source.restore(d), QStringLiteral("rec"));
    const QList<EventInfo> all = everything(source);
    EXPECT_EQ(all.size(), 35);
    for (int i = 30; i < 35; ++i)
        EXPECT_EQ(all[i].eventID, QStringLiteral("rec")) << "restored occurrences go to the end";
    EXPECT_EQ(all[30].start, at(9, 29, 10));

    // Caught by hand because the kind and the text of the error are checked, not just that one is
    // thrown.
    try {
        source.restore(d);
        FAIL() << "a second restore must fail";
    } catch (const SourceError& e) {
        EXPECT_EQ(e.kind(), SourceError::Kind::EventNotFound);
        EXPECT_EQ(text(e.text()), "予定が見つかりません（ほかで削除されたか、移動された可能性があります）");
    }
    EXPECT_EQ(everything(source), all) << "a failed restore changes nothing";
    // This value was built directly and did not come from remove, so there is nothing to restore
    // for it.
    EXPECT_THROW(source.restore(DeletedEvent(all[0], EditSpan::ThisEvent)), SourceError);
}

TEST(DemoSource, RestoringOneOccurrenceMakesASingleEvent)
{
    DemoSource source;
    const EventInfo shown = occurrence(source, 10, 13);
    const DeletedEvent d = source.remove(shown, EditSpan::ThisEvent);
    // Restoring a single occurrence of a series makes a new event with its own id, unlike
    // restoring following events, which brings back the old id.
    EXPECT_EQ(source.restore(d), QStringLiteral("new1"));
    const EventInfo single = withID(source, QStringLiteral("new1")).value(0);
    EXPECT_FALSE(single.isRecurring);
    EXPECT_EQ(single.start, shown.start);
    EXPECT_EQ(single.location, shown.location);
    EXPECT_EQ(withID(source, QStringLiteral("rec")).size(), 8) << "the occurrence itself does not come back";

    // Removing an event that is not stored changes nothing but still returns a DeletedEvent.
    // Restoring that one does not throw: it returns the old id and adds nothing.
    EventInfo missing = shown;
    missing.eventID = QStringLiteral("missing");
    missing.isRecurring = false;
    const QList<EventInfo> before = everything(source);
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
    // Reads in a loop while the main thread adds. Events are only added here, so a listing may
    // never show fewer than the 35 seed events.
    std::thread reader([&] {
        while (!stop) {
            const int n = everything(source).size();
            EXPECT_GE(n, 35);
            ++reads;
        }
    });
    ParsedEvent p;
    for (int i = 0; i < 200; ++i)
        source.add(p, QStringLiteral("c1"), std::nullopt);
    // The writes may finish before the reader has listed even once. Waiting for one completed read
    // ensures that its check has run before the stop flag is set.
    while (reads == 0)
        std::this_thread::yield();
    stop = true;
    // The reader uses the source and the counters by reference, so it must end before they go out
    // of scope. After that, 35 seed events and 200 additions make 235.
    reader.join();
    EXPECT_EQ(everything(source).size(), 235);
}

TEST(DemoSource, SeedCountsElapsedMinutesAcrossADaylightSavingChange)
{
    // The zone must be set before the source is built and before at() is called, so that seed and
    // expected times use the same one.
    ZoneGuard zone("Europe/Berlin");
    DemoSource source;
    const QList<EventInfo> meetings = withID(source, QStringLiteral("rec"));
    ASSERT_EQ(meetings.size(), 9);
    // Summer time ends on 25 October 2026, so the last meeting, 29 days and 10 hours after the base, is at 9:00.
    EXPECT_EQ(meetings.last().start, at(10, 27, 9));
    // The first meeting in store order is that of 29 September, before the clocks change, so it
    // keeps its 10:00 start.
    EXPECT_EQ(meetings.first().start, at(9, 29, 10));
}
