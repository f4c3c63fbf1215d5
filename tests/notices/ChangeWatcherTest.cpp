/*
 * Drives a change watcher over an in-memory event source with a settable clock and checks which
 * differences between two reads turn into notices. A test fills the source, calls check() to take
 * a snapshot, alters the source and calls check() again to compare. The snapshot lives in a JSON
 * file and the notices in the preferences, so both outlast a single watcher and must be cleared
 * when a test needs a fresh start. The later tests leave the watcher aside and pin the text of a
 * notice and the stored JSON forms, including input that must be refused.
 */
#include "core/AppCalendar.h"
#include "notices/ChangeDiff.h"
#include "notices/StoredChangeWatcher.h"
#include "settings/JsonPrefsStore.h"
#include "support/MemorySource.h"
#include "support/ZoneGuard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A writable calendar "仕事" (C1), 2026-09-29 13:40 in Tokyo.
class Fixture : public ::testing::Test {
protected:
    // Declared first so that the zone is set before the calendar below is built and stays set
    // until the other members are gone. Every expected date, weekday and stored number here
    // assumes Tokyo.
    ZoneGuard zone{"Asia/Tokyo"};
    AppCalendar cal;
    QTemporaryDir dir;
    std::shared_ptr<MemorySource> source = std::make_shared<MemorySource>();
    // The watcher's clock reads this field at each call, so a test moves time by assigning to it.
    Instant now;
    // Watchers get this as a bare pointer, so it must outlive them. They are locals or temporaries
    // of the test bodies, which end before the fixture is destroyed.
    std::unique_ptr<JsonPrefsStore> prefs;

    void SetUp() override
    {
        AppCalendar::refreshDefaultZone();
        // The member was built before the default zone was refreshed, so it is replaced here; at()
        // and the expected dates depend on it.
        cal = AppCalendar();
        now = at(9, 29, 13, 40);
        source->cals = {calendar(QStringLiteral("C1"), QStringLiteral("仕事"), true)};
        prefs = std::make_unique<JsonPrefsStore>(dir.filePath(QStringLiteral("preferences.json")));
    }

    static CalInfo calendar(const QString& id, const QString& title, bool writable)
    {
        CalInfo c;
        c.id = id;
        c.ref.title = title;
        c.writable = writable;
        return c;
    }
    Instant at(int month, int day, int hour = 0, int minute = 0) const
    {
        return cal.date(2026, month, day, hour, minute);
    }
    // The calendar is fixed to C1, so a test about another calendar overwrites calendarID
    // afterwards. The length is in hours and may be 0, which gives an event that ends where it
    // starts.
    EventInfo event(const QString& id, const QString& title, Instant start, double hours = 1) const
    {
        EventInfo e;
        e.eventID = id;
        e.title = title;
        e.start = start;
        e.end = start.addSecs(hours * 3600);
        e.calendarID = QStringLiteral("C1");
        return e;
    }
    std::unique_ptr<StoredChangeWatcher> watcher()
    {
        // Capturing this rather than a copy of the time lets later assignments to now reach a
        // watcher that already exists.
        auto w = std::make_unique<StoredChangeWatcher>(
            source, [this] { return now; }, prefs.get(), dir.filePath(QStringLiteral("notice-baseline.json")));
        // A newly built watcher is disabled and its check() does nothing, so without this call no
        // snapshot would be taken.
        w->setEnabled(true);
        return w;
    }
    // Takes the snapshot over `before`, then checks against `after`.
    QList<ChangeNotice> changes(const QList<EventInfo>& before, const QList<EventInfo>& after)
    {
        // Repeated calls within one test share the baseline file and the preferences. A caller
        // that expects an exact count must clear both first if an earlier call left a notice
        // behind.
        source->stored = before;
        auto w = watcher();
        w->check();
        source->stored = after;
        w->check();
        return w->notices();
    }
};

TEST_F(Fixture, FirstCheckStoresTheSnapshotAndMakesNoNotices)
{
    source->stored = {event(QStringLiteral("e1"), QStringLiteral("定例"), at(10, 1, 10))};
    // The watcher is a temporary and is gone after this statement, so what is loaded next can come
    // only from the file.
    watcher()->check();
    const std::optional<Baseline> stored = Baseline::load(dir.filePath(QStringLiteral("notice-baseline.json")));
    ASSERT_TRUE(stored);
    // 809708400 is 08-30 00:00 in Tokyo, 30 days before the start of today. The end lies 18144000
    // s later, which is 210 days, so the window closes on 2027-03-28, 180 days after today.
    EXPECT_EQ(NoticeTime::toJson(stored->from), 809708400);
    EXPECT_EQ(NoticeTime::toJson(stored->to), 827852400);
    EXPECT_EQ(stored->calendarIDs, QSet<QString>{QStringLiteral("C1")});
    EXPECT_EQ(stored->events.size(), 1);
    // A missing key also reads as an empty array, so this holds whether or not an empty list was
    // written.
    EXPECT_EQ(prefs->value(QStringLiteral("notices")).toArray().size(), 0);
}

TEST_F(Fixture, OutsideChangesBecomeNoticesWithTheirSentencesAndLines)
{
    // The events are one hour long and lie well inside the window, so the kind of change alone
    // decides the notice and not a window edge.
    const EventInfo teiRei = event(QStringLiteral("e1"), QStringLiteral("定例"), at(10, 1, 10));
    const EventInfo moving = event(QStringLiteral("e2"), QStringLiteral("面談"), at(9, 30, 10));
    EventInfo moved = moving;
    moved.start = at(10, 1, 10);
    moved.end = at(10, 1, 11);
    EventInfo renamed = teiRei;
    renamed.title = QStringLiteral("週次定例");
    const EventInfo added = event(QStringLiteral("e3"), QStringLiteral("新規"), at(10, 2, 9));

    struct Case {
        const char* name;
        QList<EventInfo> before;
        QList<EventInfo> after;
        QString message;
        QString icon;
        QString line;
    };
    // Removed, added and renamed events show their start and end time, and a removed one takes
    // them from the snapshot. A moved one shows old start → new start, each with its own day.
    // Month and day are padded to two digits while the hour is not, as in 10/02 and 9:00.
    const Case cases[] = {
        {"removed", {teiRei}, {}, "仕事 から削除されました", "event_busy", "10/01（木） 10:00〜11:00"},
        {"added", {}, {added}, "仕事 に追加されました", "event_available", "10/02（金） 9:00〜10:00"},
        {"moved",
         {moving},
         {moved},
         "仕事 で日時が変更されました",
         "schedule",
         "09/30（水） 10:00 → 10/01（木） 10:00"},
        {"renamed",
         {teiRei},
         {renamed},
         "仕事 でタイトルが変更されました（変更前: 「定例」）",
         "edit",
         "10/01（木） 10:00〜11:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty notice list and no snapshot; otherwise the previous row's notice
        // would still be counted and its last state would be compared with this row's first.
        prefs->clear();
        QFile::remove(dir.filePath(QStringLiteral("notice-baseline.json")));
        const QList<ChangeNotice> notices = changes(c.before, c.after);
        // Must be an ASSERT, because the lines below index the list and would run past the end of
        // an empty one.
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0].message(), c.message);
        EXPECT_EQ(notices[0].icon(), c.icon);
        EXPECT_EQ(notices[0].when(), c.line);
        EXPECT_EQ(notices[0].noticedAt, now);
    }
}

TEST_F(Fixture, SpecialCasesMakeTheRightNoticeOrNone)
{
    const EventInfo a = event(QStringLiteral("e1"), QStringLiteral("定例"), at(10, 1, 10));
    // Same title and times under a new id, as when an event is deleted and entered again. The pair
    // has to cancel out instead of giving one removed and one added notice.
    EventInfo recreated = a;
    recreated.eventID = QStringLiteral("e9");
    EventInfo series = a;
    series.isRecurring = true;
    // For a recurring event a shift of one hour stays silent, while a new title is still reported.
    // Only the start and end differ here, so the flag is what separates this from an ordinary
    // move.
    EventInfo seriesMoved = series;
    seriesMoved.start = seriesMoved.start.addSecs(3600);
    seriesMoved.end = seriesMoved.end.addSecs(3600);
    EventInfo seriesRenamed = series;
    seriesRenamed.title = QStringLiteral("朝会");
    // Two changes to one event have to give a single notice. The move wins over the rename, and
    // the notice carries the new title.
    EventInfo both = a;
    both.title = QStringLiteral("週次定例");
    both.start = at(10, 2, 10);
    both.end = at(10, 2, 11);

    EXPECT_TRUE(changes({a}, {recreated}).isEmpty());
    EXPECT_TRUE(changes({series}, {seriesMoved}).isEmpty());
    // No clearing is needed before this call: the two pairs above left no notices, so the one
    // counted here comes from the rename.
    const QList<ChangeNotice> renamed = changes({series}, {seriesRenamed});
    ASSERT_EQ(renamed.size(), 1);
    EXPECT_EQ(renamed[0].kind, ChangeNotice::Kind::Renamed);
    // The rename notice is still stored, and without this the count below would be 2.
    prefs->clear();
    QFile::remove(dir.filePath(QStringLiteral("notice-baseline.json")));
    const QList<ChangeNotice> movedAndRenamed = changes({a}, {both});
    ASSERT_EQ(movedAndRenamed.size(), 1);
    EXPECT_EQ(movedAndRenamed[0].kind, ChangeNotice::Kind::Moved);
    EXPECT_EQ(movedAndRenamed[0].title, QStringLiteral("週次定例"));
}

TEST_F(Fixture, AnEventLeavingTheWindowIsMovedAndAppearingOnesGoByCreation)
{
    const EventInfo a = event(QStringLiteral("e1"), QStringLiteral("定例"), at(10, 1, 10));
    source->stored = {a};
    auto w = watcher();
    w->check();
    EventInfo far = a;
    // 200 days after 10-01 is 2027-04-19, past the window's end on 03-28. A read of the window
    // alone no longer finds the event, yet it still exists, so it must count as moved and not as
    // removed.
    far.start = cal.add(CalUnit::Day, 200, a.start);
    far.end = far.start.addSecs(3600);
    source->stored = {far};
    w->check();
    ASSERT_EQ(w->notices().size(), 1);
    EXPECT_EQ(w->notices()[0].kind, ChangeNotice::Kind::Moved);
    EXPECT_EQ(w->notices()[0].oldStart, a.start);

    const Instant savedAt = now;
    // Diffs an empty snapshot against one event and returns the first notice, so it relies on
    // diff() giving at least one. The snapshot time and the current time are the same here, which
    // leaves the creation date and the recurring flag to decide the kind.
    const auto appearing = [&](std::optional<Instant> created, bool recurring) {
        EventInfo e = event(QStringLiteral("n"), QStringLiteral("x"), at(10, 5, 9));
        e.created = created;
        e.isRecurring = recurring;
        return ChangeDiff::diff({}, {WatchedEvent::from(e)}, savedAt, {}, now, {})[0];
    };
    // Created two days before the snapshot, the event already existed when it was taken and must
    // have come in from elsewhere, so it is a move. Its earlier start is unknown and stays unset.
    EXPECT_EQ(appearing(savedAt.addSecs(-2 * 86400), false).kind, ChangeNotice::Kind::Moved);
    EXPECT_FALSE(appearing(savedAt.addSecs(-2 * 86400), false).oldStart);
    // Half an hour before the snapshot still counts as added, so the creation date is not compared
    // with the snapshot time to the second. An event without a creation date, or a recurring one,
    // is added as well.
    EXPECT_EQ(appearing(savedAt.addSecs(-1800), false).kind, ChangeNotice::Kind::Added);
    EXPECT_EQ(appearing(std::nullopt, false).kind, ChangeNotice::Kind::Added);
    EXPECT_EQ(appearing(savedAt.addSecs(-2 * 86400), true).kind, ChangeNotice::Kind::Added);
}

TEST_F(Fixture, AMoveBetweenWatchedCalendarsKeepsItsUid)
{
    source->cals << calendar(QStringLiteral("C2"), QStringLiteral("家族"), true);
    EventInfo a = event(QStringLiteral("C1:uid-1"), QStringLiteral("定例"), at(10, 1, 10));
    // The event id changes with the calendar, from C1:uid-1 to C2:uid-1, so this shared id is what
    // links the two. Both calendars are watched, so the event is neither removed nor added.
    a.externalID = QStringLiteral("uid-1");
    EventInfo b = a;
    b.eventID = QStringLiteral("C2:uid-1");
    b.calendarID = QStringLiteral("C2");
    EXPECT_TRUE(changes({a}, {b}).isEmpty());
}

TEST_F(Fixture, ACalendarSetChangeRetakesTheSnapshotSilently)
{
    source->stored = {event(QStringLiteral("e1"), QStringLiteral("定例"), at(10, 1, 10))};
    auto w = watcher();
    w->check();
    // Turning the calendar read-only takes it out of the watched set. Its event vanishes from the
    // read as well, and without retaking the snapshot that would look like a deletion.
    source->cals[0].writable = false;
    w->check();
    EXPECT_TRUE(w->notices().isEmpty());
    EXPECT_TRUE(w->baseline()->events.isEmpty());
    // The set is present but empty, which differs from a snapshot that holds no set at all.
    EXPECT_TRUE(w->baseline()->calendarIDs->isEmpty());
}

TEST_F(Fixture, SixtyChangesKeepTheFiftyEarliestAndNewerChecksComeFirst)
{
    QList<EventInfo> many;
    // One event an hour from 10-01 00:00, so the number in the title is also the order by start.
    for (int i = 0; i < 60; ++i)
        many << event(QStringLiteral("n%1").arg(i), QStringLiteral("e%1").arg(i), at(10, 1, 0).addSecs(i * 3600));
    source->stored = {};
    auto w = watcher();
    w->check();
    source->stored = {many[0]};
    w->check();
    source->stored = many;
    w->check();
    // The second check reports e0 and the third the 59 events e1 to e59, 60 in all. The later
    // check's notices go in front, sorted by start, and the list is cut at 50. So e1 to e50 stay,
    // while e51 to e59 and the older e0 drop out.
    ASSERT_EQ(w->notices().size(), 50);
    EXPECT_EQ(w->notices()[0].title, QStringLiteral("e1"));
    EXPECT_EQ(w->notices()[49].title, QStringLiteral("e50"));
}

TEST_F(Fixture, ExpectedTitlesSuppressNoticesForTenMinutes)
{
    const EventInfo a = event(QStringLiteral("e1"), QStringLiteral("X"), at(10, 1, 10));
    EventInfo renamed = a;
    renamed.title = QStringLiteral("Y");
    // The two ages sit on either side of the limit: at 599 s the expectation still holds, at 600 s
    // it has lapsed.
    for (const int age : {599, 600}) {
        SCOPED_TRACE(age);
        prefs->clear();
        QFile::remove(dir.filePath(QStringLiteral("notice-baseline.json")));
        source->stored = {a};
        auto w = watcher();
        w->check();
        const Instant checkAt = now;
        // The clock is set back just for the expect() call and then restored, so the expectation
        // is exactly age seconds old when the check runs. The title given is the old one, X, which
        // is enough to cover the rename to Y.
        now = checkAt.addSecs(-age);
        w->expect(QStringLiteral("X"));
        now = checkAt;
        source->stored = {renamed};
        w->check();
        EXPECT_EQ(w->notices().size(), age == 599 ? 0 : 1);
    }
}

TEST_F(Fixture, ANewDayDiffsTheOldWindowThenMovesIt)
{
    // Noon on 08-30 is inside the first window, which starts that day, but outside the next day's,
    // which starts on 08-31. Comparing over the new window alone would lose this deletion.
    const EventInfo edge = event(QStringLiteral("e1"), QStringLiteral("端"), at(8, 30, 12));
    source->stored = {edge};
    auto w = watcher();
    w->check();
    now = now.addSecs(86400);
    source->stored = {};
    w->check();
    ASSERT_EQ(w->notices().size(), 1);
    EXPECT_EQ(w->notices()[0].kind, ChangeNotice::Kind::Removed);
    EXPECT_EQ(w->baseline()->from, at(8, 31));
}

TEST_F(Fixture, TheWindowReadInSlicesGivesTheEntriesOfOneRead)
{
    // The window runs from 08-30 to 03-28 and is read from 08-30 in slices of 31 days (09-30, 10-31, ...).
    auto series = [&](Instant start) {
        EventInfo e = event(QStringLiteral("r"), QStringLiteral("週次"), start);
        e.isRecurring = true;
        return e;
    };
    // The other events probe the edges. One began on 08-29 and runs into the window, and one runs
    // past its end. The 56-day one lasts from 09-20 to 11-15 and so falls into three slices, yet
    // must appear once. Two start exactly on a slice boundary, one of them with no length. Two
    // share a start and must keep the source's order, B before A.
    source->stored = {
        series(at(10, 5, 10)),
        event(QStringLiteral("before"), QStringLiteral("前夜"), at(8, 29, 22), 4),
        series(at(9, 10, 10)),
        event(QStringLiteral("long"), QStringLiteral("長期"), at(9, 20, 10), 56 * 24),
        event(QStringLiteral("edge"), QStringLiteral("境目"), at(9, 30), 0),
        event(QStringLiteral("edge2"), QStringLiteral("境目2"), at(10, 31)),
        event(QStringLiteral("tie-b"), QStringLiteral("同時B"), at(11, 1, 10)),
        event(QStringLiteral("tie-a"), QStringLiteral("同時A"), at(11, 1, 10)),
        series(at(12, 20, 10)),
        event(QStringLiteral("late"), QStringLiteral("春"), cal.date(2027, 3, 27, 23), 2),
    };
    auto w = watcher();
    w->check();
    ASSERT_TRUE(w->baseline());
    const Baseline& b = *w->baseline();
    // The expected value comes from a single read of the whole window, so a difference points to
    // the slicing.
    EXPECT_EQ(b.events, ChangeDiff::collapse(source->events(b.from, b.to, {QStringLiteral("C1")})));
    QStringList titles;
    for (const WatchedEvent& e : b.events)
        titles << e.title;
    EXPECT_EQ(titles, (QStringList{"前夜", "週次", "長期", "境目", "境目2", "同時B", "同時A", "春"}));
}

TEST_F(Fixture, DisabledItReadsAndWritesNothing)
{
    source->stored = {event(QStringLiteral("e1"), QStringLiteral("定例"), at(10, 1, 10))};
    // Built directly instead of through watcher(), which would enable it.
    StoredChangeWatcher w(
        source, [this] { return now; }, prefs.get(), dir.filePath(QStringLiteral("b.json")));
    w.check();
    w.rebase();
    EXPECT_EQ(source->listings, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("b.json"))));
    EXPECT_FALSE(prefs->contains(QStringLiteral("notices")));
}

TEST_F(Fixture, InTheBackgroundReadsLandLaterAndWhatWasAskedMeanwhileRunsOnce)
{
    source->stored = {event(QStringLiteral("a"), QStringLiteral("打ち合わせ"), at(10, 1, 10))};
    auto w = watcher();
    // From here check() starts a read and returns; its result is applied when finishReads() is
    // called.
    w->readInBackground();
    w->check();
    EXPECT_FALSE(w->baseline()) << "the first snapshot is taken when its read is in";
    w->finishReads();
    ASSERT_TRUE(w->baseline());
    ASSERT_EQ(w->baseline()->events.size(), 1);

    source->stored.clear();
    // The second and third calls arrive while the first read is under way. They must not report
    // the deletion again.
    w->check();
    w->check();
    w->check();
    EXPECT_TRUE(w->notices().isEmpty());
    w->finishReads();
    ASSERT_EQ(w->notices().size(), 1) << "three checks asked for, one change seen once";
    EXPECT_TRUE(w->baseline()->events.isEmpty());

    // The app's own write while a check is read: whatever that read saw is dropped for a fresh snapshot.
    source->stored = {event(QStringLiteral("b"), QStringLiteral("研修"), at(10, 2, 10))};
    // The check's read may already hold the new event, which would make a notice. The rebase()
    // behind it discards that result, so the count stays at 1 and the event goes straight into the
    // snapshot.
    w->check();
    w->rebase();
    w->finishReads();
    EXPECT_EQ(w->notices().size(), 1);
    ASSERT_EQ(w->baseline()->events.size(), 1);
    EXPECT_EQ(w->baseline()->events.front().title, QStringLiteral("研修"));
}

TEST(ChangeNotice, StoredListIsReadEntryByEntry)
{
    ChangeNotice n;
    n.id = QUuid::createUuid();
    n.kind = ChangeNotice::Kind::Removed;
    n.title = QStringLiteral("定例");
    n.calendarName = QStringLiteral("仕事");
    n.start = Instant::fromSecs(1.8e9);
    n.end = Instant::fromSecs(1.8e9 + 3600);
    n.noticedAt = Instant::fromSecs(1.8e9 - 60);
    // The unset oldStart and oldTitle are left out, so the count covers the remaining fields.
    EXPECT_EQ(n.toJson().size(), 8);

    // A kind this code does not know and a bare string stand around a valid entry. Both are
    // skipped without losing it, and a value that is not an array gives an empty list.
    QJsonObject future = n.toJson();
    future.insert(QStringLiteral("kind"), QStringLiteral("shared"));
    const QJsonArray stored{future, n.toJson(), QStringLiteral("garbage")};
    EXPECT_EQ(ChangeNotice::listFromJson(stored), QList<ChangeNotice>{n});
    EXPECT_TRUE(ChangeNotice::listFromJson(QJsonObject()).isEmpty());
}

TEST(ChangeNotice, DateLinesFollowTheKindAndAllDayFlag)
{
    ZoneGuard zone("Asia/Tokyo");
    AppCalendar::refreshDefaultZone();
    const AppCalendar cal;
    ChangeNotice n;
    n.kind = ChangeNotice::Kind::Renamed;
    n.calendarName = QStringLiteral("仕事");
    // Runs past midnight on purpose: the line names the start day only, so the end appears as 1:00
    // without a date.
    n.start = cal.date(2026, 10, 1, 23);
    n.end = cal.date(2026, 10, 2, 1);
    EXPECT_EQ(n.message(), QStringLiteral("仕事 でタイトルが変更されました（変更前: 「」）"));
    EXPECT_EQ(n.when(), QStringLiteral("10/01（木） 23:00〜1:00"));
    n.kind = ChangeNotice::Kind::Moved;
    // With the flag set, both sides of the arrow show the all-day word in place of a time. The
    // start is still 23:00, which must not show through.
    n.isAllDay = true;
    n.oldStart = cal.date(2026, 9, 30);
    EXPECT_EQ(n.when(), QStringLiteral("09/30（水） 終日 → 10/01（木） 終日"));
}

TEST(Baseline, StoredFormsRoundTripAndDatesCountFrom2001)
{
    // A snapshot another run stored reads and writes back unchanged.
    const QByteArray stored = R"({"from":809708400,"to":827852400,"savedAt":812349600,"calendarIDs":["C1"],)"
                              R"("events":[{"eventID":"E1","title":"定例","start":812509200,"end":812512800,)"
                              R"("isAllDay":false,"calendarID":"C1","isRecurring":false}]})";
    const std::optional<Baseline> b = Baseline::fromJson(stored);
    ASSERT_TRUE(b);
    // Compared as parsed documents, since the order of keys in the text above is not the order Qt
    // writes.
    EXPECT_EQ(QJsonDocument::fromJson(b->toJson()), QJsonDocument::fromJson(stored));
    EXPECT_FALSE(b->events.front().created) << "no creation date without the key";
    QByteArray withoutIDs = stored;
    // Without the key the set is absent, not empty, and the rest of the snapshot still loads.
    withoutIDs.replace(R"("calendarIDs":["C1"],)", "");
    ASSERT_TRUE(Baseline::fromJson(withoutIDs));
    EXPECT_FALSE(Baseline::fromJson(withoutIDs)->calendarIDs);

    ZoneGuard zone("Asia/Tokyo");
    AppCalendar::refreshDefaultZone();
    const AppCalendar cal;
    ChangeNotice n;
    n.id = QUuid::createUuid();
    n.start = cal.date(2026, 10, 1, 10);
    const QJsonObject o = n.toJson();
    EXPECT_EQ(o.value(QStringLiteral("start")).toDouble(), 812509200);
    const QString id = o.value(QStringLiteral("id")).toString();
    // 32 hex digits and 4 hyphens make 36, so the id is stored without braces, and in capitals.
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(id, id.toUpper());
    EXPECT_FALSE(o.contains(QStringLiteral("oldStart")) || o.contains(QStringLiteral("oldTitle")));
}

TEST(Baseline, ReadsOnlyWholeSnapshots)
{
    WatchedEvent e;
    e.eventID = QStringLiteral("e1");
    e.title = QStringLiteral("定例");
    e.start = Instant::fromSecs(1.8e9);
    // The half second shows that fractions survive being written and read.
    e.end = Instant::fromSecs(1.8e9 + 0.5);
    const Baseline b{Instant::fromSecs(1.7e9), Instant::fromSecs(1.9e9), Instant::fromSecs(1.8e9), {e}, {}};
    EXPECT_EQ(Baseline::fromJson(b.toJson()), b);
    // A savedAt of the wrong type refuses the whole snapshot; no default takes its place.
    EXPECT_FALSE(Baseline::fromJson(QByteArray(R"({"from":1,"to":2,"savedAt":"x","events":[]})")));
    EXPECT_FALSE(Baseline::fromJson(QByteArray("not json")));

    // Entries are parsed a piece at a time; any layout of the same document reads the same, and a broken one
    // reads as nothing.
    const QByteArray compact = b.toJson();
    const QByteArray entry = QJsonDocument(e.toJson()).toJson(QJsonDocument::Compact);
    struct Row {
        QByteArray text;
        bool same;
    };
    // The accepted rows vary the spacing, the order of keys and the spelling of a key through an
    // escape. The refused ones have a trailing comma, an entry with a number as its id, a string
    // in place of the array, a missing closing brace and one too many. A bad entry thus discards
    // the snapshot, unlike the notice list, which skips it.
    const Row rows[] = {
        {QJsonDocument::fromJson(compact).toJson(QJsonDocument::Indented), true},
        {R"({ "events" : [ )" + entry + R"( ] , "to":1.9e9,"from":1.7e9,"savedAt":1.8e9})", true},
        {R"({"ev\u0065nts":[)" + entry + R"(],"to":1.9e9,"from":1.7e9,"savedAt":1.8e9})", true},
        {R"({"events":[)" + entry + R"(,],"to":1.9e9,"from":1.7e9,"savedAt":1.8e9})", false},
        {R"({"events":[)" + entry + R"(,{"eventID":1}],"to":1.9e9,"from":1.7e9,"savedAt":1.8e9})", false},
        {R"({"events":")" + entry + R"(","to":1.9e9,"from":1.7e9,"savedAt":1.8e9})", false},
        {R"({"events":[)" + entry + R"(],"to":1.9e9,"from":1.7e9,"savedAt":1.8e9)", false},
        {R"({"events":[)" + entry + R"(],"to":1.9e9,"from":1.7e9,"savedAt":1.8e9}})", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        const std::optional<Baseline> read = Baseline::fromJson(row.text);
        EXPECT_EQ(read.has_value(), row.same);
        if (read && row.same) {
            // Just the entries are compared, because the rows written by hand carry their own
            // from, to and savedAt.
            EXPECT_EQ(read->events, b.events);
        }
    }
}

TEST(Baseline, IsWrittenInPiecesAsTheWholeDocumentWouldBe)
{
    // Enough entries for several pieces, with text that JSON must escape, with and without calendars.
    Baseline b{Instant::fromSecs(1.7e9), Instant::fromSecs(1.9e9), Instant::fromSecs(1.8e9 + 0.25), {}, {}};
    for (int i = 0; i < 2000; ++i) {
        WatchedEvent e;
        e.eventID = QStringLiteral("e%1").arg(i);
        e.title = QStringLiteral("定例 \"%1\" \\ \n").arg(i);
        // The id imitates the end of one array and the start of another, so code that looked for
        // the events key by plain text search would be misled.
        e.calendarID = QStringLiteral("C\"],\"events\":[]");
        e.start = Instant::fromSecs(1.8e9 + i);
        e.end = e.start;
        // Every third entry gets a uid, so entries with and without the optional field alternate.
        if (i % 3 == 0)
            e.uid = QStringLiteral("u%1").arg(i);
        b.events << e;
    }
    for (const bool withCalendars : {false, true}) {
        b.calendarIDs =
            withCalendars ? std::optional(QSet<QString>{QStringLiteral("C2"), QStringLiteral("C1")}) : std::nullopt;
        QJsonArray entries;
        for (const WatchedEvent& e : b.events)
            entries.append(e.toJson());
        // QJsonObject writes its keys in sorted order, so the text built in pieces has to follow
        // that order to match byte for byte.
        QJsonObject whole{{QStringLiteral("from"), NoticeTime::toJson(b.from)},
                          {QStringLiteral("to"), NoticeTime::toJson(b.to)},
                          {QStringLiteral("savedAt"), NoticeTime::toJson(b.savedAt)},
                          {QStringLiteral("events"), entries}};
        // A QSet has no fixed order, so the ids must be written sorted: C1 before C2, although the
        // set was filled the other way round.
        if (withCalendars)
            whole.insert(QStringLiteral("calendarIDs"), QJsonArray{QStringLiteral("C1"), QStringLiteral("C2")});
        const QByteArray written = b.toJson();
        EXPECT_EQ(written, QJsonDocument(whole).toJson(QJsonDocument::Compact)) << withCalendars;
        const std::optional<Baseline> read = Baseline::fromJson(written);
        EXPECT_EQ(read, b) << withCalendars;
        // Read back, the calendar id that every entry repeats is held once.
        ASSERT_TRUE(read);
        // Equal data pointers mean that the two strings share one buffer, so the id is not stored
        // anew for each of the 2000 entries.
        EXPECT_EQ(read->events.front().calendarID.constData(), read->events.back().calendarID.constData());
    }
}

} // namespace
