/*
 * Runs EdsSource against a real store on a private session bus: creating, changing, removing and
 * restoring events, reading data written by other programs, and reporting changes. One source is
 * shared by the fixture's tests, while each test makes its own calendars and waits until the
 * source lists them as writable. Most tests create a series, read its occurrences sorted by start,
 * edit one of them by position and read again, because an edit needs the occurrence as it is now.
 * EdsAdmin reaches the store without going through the source, to plant raw iCalendar text or to
 * see what was really stored. The last test stands apart and runs itself again in a child process.
 */
#include "events/eds/EdsSource.h"
#include "events/SourceError.h"
#include "support/EdsAdmin.h"

#include "support/WaitUntil.h"
#include "support/ZoneGuard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <QProcess>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Eight hex digits of a random UUID make the title unique between tests and runs.
QString uniqueTitle(const char* what)
{
    return QString::fromUtf8(what) + QLatin1Char(' ') + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

// Tests pick occurrences by index, so the order must be fixed. std::sort does not keep the order
// of equal starts; index checks need distinct start times.
QList<EventInfo> sorted(QList<EventInfo> list)
{
    std::sort(list.begin(), list.end(), [](const EventInfo& a, const EventInfo& b) { return a.start < b.start; });
    return list;
}

// The id of the store's birthdays calendar, which the tests use as a calendar that refuses writes.
const char* const kBirthdays = "birthdays";

/// One source for the whole run (the store's factories stay up while a client is open); every test makes its
/// own calendars with unique titles, so tests running side by side never meet.
class EdsSourceTest : public ::testing::Test {
protected:
    // Without a bus address the source stays null, and SetUp then skips each test before it can
    // use src().
    static void SetUpTestSuite()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            return;
        s_source = new EdsSource;
    }
    static void TearDownTestSuite()
    {
        delete s_source;
        s_source = nullptr;
    }

    void SetUp() override
    {
        // The null test comes first, so accessNow() is called only on a source that exists.
        if (!s_source || s_source->accessNow() != AccessState::Granted)
            GTEST_SKIP() << "needs the store on a private session bus (scripts/test.sh)";
    }

    void TearDown() override
    {
        for (const QString& id : m_made)
            EdsAdmin::removeCalendar(id);
    }

    EdsSource& src() { return *s_source; }

    QString makeCalendar(const char* what)
    {
        const QString title = uniqueTitle(what);
        const QString id = EdsAdmin::createLocalCalendar(title);
        // A failed creation is reported but does not stop the helper. The id is recorded before
        // the wait, so TearDown removes the calendar even if the source never lists it.
        EXPECT_FALSE(id.isEmpty());
        m_made << id;
        // The store's factory learns of a new calendar a moment later than the registry.
        // The source connects a new calendar by itself once the registry has settled.
        EXPECT_TRUE(waitUntil([&] {
            // Being listed is not enough: a calendar may be known before it can be written to, and
            // the tests write at once.
            const auto cals = src().calendars();
            return std::any_of(cals.begin(), cals.end(), [&](const CalInfo& c) { return c.id == id && c.writable; });
        }));
        return id;
    }

    // Reads one calendar only, so events of tests running alongside never enter the counts.
    QList<EventInfo> all(const QString& cal, Instant from, Instant to) { return sorted(src().events(from, to, {cal})); }

    static EdsSource* s_source;
    QStringList m_made;
};

EdsSource* EdsSourceTest::s_source = nullptr;

// The days of the month on which the occurrences start.
QList<int> daysOf(const QList<EventInfo>& occurrences, const AppCalendar& cal)
{
    // Only the day of the month is kept, in list order, so the result is clear only for
    // occurrences within one month.
    QList<int> days;
    for (const EventInfo& e : occurrences)
        days << cal.parts(e.start).day;
    return days;
}

EventDraft draftAt(const QString& title, Instant start, qint64 minutes, const QString& cal)
{
    // A negative length gives an end before the start, which the error test uses on purpose.
    return EventDraft(title, start, start.addSecs(minutes * 60.0), false, cal);
}

} // namespace

TEST_F(EdsSourceTest, ListsCalendarsWithAccountTitleAndWritability)
{
    const QString id = makeCalendar("一覧");
    const auto cals = src().calendars();
    const auto mine = std::find_if(cals.begin(), cals.end(), [&](const CalInfo& c) { return c.id == id; });
    // Stops the test here if the calendar is missing, since the lines below dereference the
    // iterator.
    ASSERT_NE(mine, cals.end());
    // Local calendars belong to the store's "On This Computer" account (its title is translated).
    const auto def = src().defaultCalendar();
    ASSERT_TRUE(def);
    EXPECT_FALSE(mine->ref.source.isEmpty());
    EXPECT_EQ(mine->ref.source, def->source);
    EXPECT_TRUE(mine->ref.title.startsWith(QStringLiteral("一覧 ")));
    EXPECT_TRUE(mine->writable);
    // The birthdays calendar's .source file is writable, but the calendar is not.
    const auto birthdays =
        std::find_if(cals.begin(), cals.end(), [](const CalInfo& c) { return c.id == QLatin1String(kBirthdays); });
    ASSERT_NE(birthdays, cals.end());
    EXPECT_FALSE(birthdays->writable);
    // An empty set means no calendars, not all of them. An unknown id gives an empty list too and
    // does not throw.
    EXPECT_TRUE(src().events(Instant::fromMs(0), Instant::fromMs(1), {}).isEmpty());
    EXPECT_TRUE(src().events(Instant::fromMs(0), Instant::fromMs(1), {QStringLiteral("nope")}).isEmpty());
}

TEST_F(EdsSourceTest, SingleEventsInTwoZones)
{
    for (const char* zone : {"Asia/Tokyo", "America/New_York"}) {
        // The guard comes before the calendar object and all dates, so the wall times below belong
        // to this zone. It lasts for one turn of the loop.
        ZoneGuard guard(zone);
        const AppCalendar cal;
        // A new calendar for each zone, so the counts start from zero in both turns.
        const QString id = makeCalendar("単発");
        // 2026-11-01 is a 25-hour day in New York.
        const Instant start = cal.date(2026, 11, 1, 9, 30);
        ParsedEvent parsed{QString(), start, start.addSecs(3600), false, QStringLiteral("仙台"), true, true};
        // The title passed in is empty and reads back as the placeholder. The id is the calendar
        // id, a slash and the UID; other tests cut the UID out with mid(id.size() + 1). The alarm
        // counts minutes from the start, so -10 is ten minutes before.
        const QString eventID = src().add(parsed, id, -10);
        EXPECT_TRUE(eventID.startsWith(id + QLatin1Char('/'))) << zone;
        auto got = src().event(eventID);
        ASSERT_TRUE(got) << zone;
        EXPECT_EQ(got->title, QStringLiteral("（名称未設定）"));
        EXPECT_EQ(got->start, start) << zone;
        EXPECT_EQ(got->end, start.addSecs(3600));
        EXPECT_EQ(got->location, QStringLiteral("仙台"));
        EXPECT_EQ(got->alarmMinutes, -10);
        EXPECT_FALSE(got->isRecurring);

        EventDraft d(*got);
        d.title = QStringLiteral("打ち合わせ");
        // The new time runs from 23:00 to 1:00 the next day. It must remain one event in a range
        // that covers both days.
        d.start = cal.date(2026, 11, 1, 23);
        d.end = cal.date(2026, 11, 2, 1);
        d.busy = false;
        d.url = QStringLiteral("https://example.com/m");
        // The first argument names the stored event, the draft holds the wanted values, and the
        // result is the event after the write. Later edits start from that result, not from the
        // old copy.
        const EventInfo updated = src().update(*got, d, EditSpan::ThisEvent);
        EXPECT_EQ(updated.title, QStringLiteral("打ち合わせ"));
        EXPECT_EQ(updated.start, d.start) << zone;
        EXPECT_EQ(updated.end, d.end) << zone;
        EXPECT_FALSE(updated.busy);
        EXPECT_EQ(updated.url, QStringLiteral("https://example.com/m"));
        EXPECT_EQ(all(id, cal.date(2026, 11, 1), cal.date(2026, 11, 3)).size(), 1);

        // On an event that does not repeat, "this and following" is the event itself.
        EventDraft again(updated);
        again.location = QStringLiteral("東京");
        const EventInfo both = src().update(updated, again, EditSpan::FutureEvents);
        EXPECT_EQ(both.eventID, updated.eventID);
        EXPECT_EQ(both.location, QStringLiteral("東京"));
        EXPECT_EQ(all(id, cal.date(2026, 11, 1), cal.date(2026, 11, 3)).size(), 1);

        // An event that does not repeat leaves no rules, no surviving series and no note, even
        // with the span for following events.
        const DeletedEvent gone = src().remove(both, EditSpan::FutureEvents);
        EXPECT_FALSE(gone.rules);
        EXPECT_FALSE(gone.seriesRemains);
        EXPECT_FALSE(gone.rules);
        EXPECT_FALSE(gone.seriesRemains);
        EXPECT_FALSE(gone.restoreNote());
        EXPECT_TRUE(all(id, cal.date(2026, 11, 1), cal.date(2026, 11, 3)).isEmpty());
        // The removed event is gone for good, so restoring writes a new one under a new id. Alarm,
        // place and free time must survive the round trip.
        const QString back = src().restore(gone);
        EXPECT_NE(back, both.eventID);
        const auto restored = all(id, cal.date(2026, 11, 1), cal.date(2026, 11, 3));
        ASSERT_EQ(restored.size(), 1);
        EXPECT_EQ(restored[0].location, QStringLiteral("東京"));
        EXPECT_EQ(restored[0].title, QStringLiteral("打ち合わせ"));
        EXPECT_EQ(restored[0].start, d.start);
        EXPECT_EQ(restored[0].alarmMinutes, -10);
        EXPECT_FALSE(restored[0].busy);
    }
}

TEST_F(EdsSourceTest, RestoreWritesTheRemovedEvent)
{
    ZoneGuard guard("Asia/Tokyo");
    const AppCalendar cal;
    const QString id = makeCalendar("空題");
    // This event was never in the store. Restoring must therefore work from the DeletedEvent
    // alone, without looking up the old id.
    EventInfo info;
    info.eventID = id + QStringLiteral("/gone@example.com");
    info.calendarID = id;
    info.start = cal.date(2026, 10, 12, 9);
    info.end = cal.date(2026, 10, 12, 10);
    info.busy = false;
    info.url = QStringLiteral("https://example.com/r");
    DeletedEvent deleted(info, EditSpan::ThisEvent);
    // Alarms are kept as raw VALARM text. The trigger -PT30M must come back as -30 minutes.
    deleted.alarms = QStringList{QStringLiteral("BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT30M\r\n"
                                                "DESCRIPTION:x\r\nEND:VALARM\r\n")};
    const QString back = src().restore(deleted);
    const auto got = src().event(back);
    ASSERT_TRUE(got);
    // iCalendar cannot tell an empty title from none: an empty title reads back as the placeholder.
    EXPECT_EQ(got->title, QStringLiteral("（名称未設定）"));
    EXPECT_EQ(got->start, info.start);
    EXPECT_FALSE(got->busy);
    EXPECT_EQ(got->url, info.url);
    EXPECT_EQ(got->alarmMinutes, -30);
}

TEST_F(EdsSourceTest, AllDayEventsSitOnTheirLocalDay)
{
    for (const char* zone : {"Asia/Tokyo", "America/New_York"}) {
        ZoneGuard guard(zone);
        const AppCalendar cal;
        const QString id = makeCalendar("終日");
        // The end of an all-day event is exclusive: midnight on 10/30 to midnight on 10/31 is a
        // single day.
        EventDraft d(QStringLiteral("休み"), cal.date(2026, 10, 30), cal.date(2026, 10, 31), true, id);
        d.repeatChoice = RepeatChoice::Daily;
        // The limit lies at 15:00 on 11/2, and that day still counts. The series therefore has
        // four days: 10/30, 10/31, 11/1 and 11/2.
        d.repeatEnd = RepeatEnd::upTo(cal.date(2026, 11, 2, 15));
        const QString eventID = src().create(d);
        // The store would pick all-day events by UTC day; here a local day holds exactly its own.
        for (int day : {30, 31, 32, 33}) {
            // Days 32 and 33 of October run over into 11/1 and 11/2.
            const Instant from = cal.date(2026, 10, day);
            // The next day is found by calendar arithmetic, because 11/1 has 25 hours in New York.
            // One millisecond less keeps the following midnight out of the range.
            const auto got = all(id, from, cal.add(CalUnit::Day, 1, from).addMs(-1));
            ASSERT_EQ(got.size(), 1) << zone << " " << day;
            EXPECT_EQ(got[0].start, from) << zone << " " << day;
            EXPECT_EQ(got[0].end, cal.add(CalUnit::Day, 1, from));
            EXPECT_TRUE(got[0].isAllDay);
        }
        EXPECT_TRUE(all(id, cal.date(2026, 11, 3), cal.date(2026, 11, 4)).isEmpty()) << zone;
        const auto first = src().event(eventID);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->repeatChoice, RepeatChoice::Daily);
        EXPECT_EQ(first->repeatEnd.kind, RepeatEnd::Kind::Until);

        // This occurrence only: the third day gets a new title, right away.
        const auto third = all(id, cal.date(2026, 11, 1), cal.date(2026, 11, 1, 12));
        ASSERT_EQ(third.size(), 1);
        // Changing the title of one occurrence detaches it. The count must stay at four: the
        // changed day replaces its occurrence and is not added to it.
        EventDraft one(third[0]);
        one.title = QStringLiteral("出勤");
        src().update(third[0], one, EditSpan::ThisEvent);
        const auto after = all(id, cal.date(2026, 10, 30), cal.date(2026, 11, 3));
        ASSERT_EQ(after.size(), 4);
        EXPECT_EQ(after[2].title, QStringLiteral("出勤"));
        EXPECT_EQ(after[3].title, QStringLiteral("休み"));

        // This and following from the second day: cut off, then put back on the series.
        const DeletedEvent cut = src().remove(after[1], EditSpan::FutureEvents);
        // The cut starts on the second day, so one occurrence is left and the series lives on.
        // Restoring then returns the original id and brings the count back to four.
        EXPECT_TRUE(cut.seriesRemains);
        const auto left = all(id, cal.date(2026, 10, 30), cal.date(2026, 11, 3));
        ASSERT_EQ(left.size(), 1);
        EXPECT_EQ(left[0].start, cal.date(2026, 10, 30));
        EXPECT_EQ(src().restore(cut), eventID);
        EXPECT_EQ(all(id, cal.date(2026, 10, 30), cal.date(2026, 11, 3)).size(), 4);

        // A new title for this and the following days from the third.
        const auto again = all(id, cal.date(2026, 11, 1), cal.date(2026, 11, 1, 12));
        ASSERT_EQ(again.size(), 1);
        EventDraft rest(again[0]);
        rest.title = QStringLiteral("連休");
        // The split is at 11/1, so the first two days keep their title and the last two take the
        // new one, including the day that was renamed by itself before.
        const EventInfo tail = src().update(again[0], rest, EditSpan::FutureEvents);
        EXPECT_TRUE(tail.isAllDay);
        EXPECT_EQ(tail.start, cal.date(2026, 11, 1));
        const auto renamed = all(id, cal.date(2026, 10, 30), cal.date(2026, 11, 3));
        ASSERT_EQ(renamed.size(), 4);
        EXPECT_EQ(renamed[1].title, QStringLiteral("休み"));
        EXPECT_EQ(renamed[2].title, QStringLiteral("連休"));
        EXPECT_EQ(renamed[3].title, QStringLiteral("連休"));
    }
}

TEST_F(EdsSourceTest, RecurringSeriesWithBothSpans)
{
    ZoneGuard guard("America/New_York");
    const AppCalendar cal;
    const QString id = makeCalendar("繰り返し");
    // Weekly over the end of summer time: the wall time stays 10:00.
    EventDraft d = draftAt(QStringLiteral("定例"), cal.date(2026, 10, 20, 10), 60, id);
    // Five Tuesdays: 10/20, 10/27, 11/3, 11/10 and 11/17. Summer time ends on 11/1, between the
    // second and the third.
    d.repeatChoice = RepeatChoice::Weekly;
    d.repeatEnd = RepeatEnd::after(5);
    d.alarmMinutes = -15;
    const QString eventID = src().create(d);
    const Instant from = cal.date(2026, 10, 1);
    const Instant to = cal.date(2026, 12, 31);
    auto occ = all(id, from, to);
    ASSERT_EQ(occ.size(), 5);
    // Stored in the user's zone with its definition, not turned into UTC (which would move the wall time by
    // an hour after the change).
    const QString raw = EdsAdmin::readRaw(id, eventID.mid(id.size() + 1)).join(QString());
    // The stored text is checked, not the parsed event: a start kept in UTC would look right
    // before the change and only be wrong after it.
    EXPECT_TRUE(raw.contains(QStringLiteral("DTSTART;TZID=/freeassociation.sourceforge.net/America/New_York:")))
        << raw.toStdString();
    // 10:00 is 14:00 UTC for the first two occurrences and 15:00 UTC for the rest, so equal hours
    // here show that the zone's rule is followed.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cal.parts(occ[i].start).hour, 10) << i;
        EXPECT_TRUE(occ[i].isRecurring);
        EXPECT_EQ(occ[i].eventID, eventID);
    }

    // One occurrence moved: shown at its new time at once, the others untouched.
    EventDraft moved(occ[2]);
    moved.title = QStringLiteral("定例（移動）");
    // Two hours later makes 12:00 on 11/3. The neighbours are a week away, so the occurrence keeps
    // index 2 in the sorted list.
    moved.start = occ[2].start.addSecs(7200);
    moved.end = occ[2].end.addSecs(7200);
    const EventInfo back = src().update(occ[2], moved, EditSpan::ThisEvent);
    EXPECT_EQ(back.start, moved.start);
    occ = all(id, from, to);
    ASSERT_EQ(occ.size(), 5);
    EXPECT_EQ(occ[2].title, QStringLiteral("定例（移動）"));
    EXPECT_EQ(cal.parts(occ[2].start).hour, 12);
    EXPECT_EQ(occ[3].title, QStringLiteral("定例"));

    // One occurrence removed and restored as a one-off.
    const DeletedEvent one = src().remove(occ[3], EditSpan::ThisEvent);
    // The user is told that the event returns outside the series, as a single one. It has its own
    // id and does not repeat, although it stands at the same place in the list.
    EXPECT_EQ(one.restoreNote(), QStringLiteral("繰り返しの外の、1回だけの予定として復元しました"));
    EXPECT_EQ(all(id, from, to).size(), 4);
    const QString single = src().restore(one);
    EXPECT_NE(single, eventID);
    occ = all(id, from, to);
    ASSERT_EQ(occ.size(), 5);
    EXPECT_FALSE(occ[3].isRecurring);

    // The last two cut off and put back onto the surviving series.
    const DeletedEvent tail = src().remove(occ[4], EditSpan::FutureEvents);
    // Cutting from the fifth occurrence removes that one alone, so five become four. The deleted
    // event carries the rules needed to extend the series again, and restoring it returns the old
    // id and not a new one.
    EXPECT_TRUE(tail.seriesRemains);
    ASSERT_TRUE(tail.rules);
    EXPECT_EQ(all(id, from, to).size(), 4);
    EXPECT_EQ(src().restore(tail), eventID);
    EXPECT_EQ(all(id, from, to).size(), 5);

    // This and following from the second occurrence: a new series carries the change, no occurrence doubles.
    occ = all(id, from, to);
    EventDraft renamed(occ[1]);
    // Splitting at the second occurrence shortens the old series to its first date and starts
    // another with its own id. A total above five would mean that both series still cover the same
    // weeks.
    renamed.title = QStringLiteral("新定例");
    const EventInfo tailInfo = src().update(occ[1], renamed, EditSpan::FutureEvents);
    EXPECT_NE(tailInfo.eventID, eventID);
    EXPECT_EQ(tailInfo.start, occ[1].start);
    occ = all(id, from, to);
    ASSERT_EQ(occ.size(), 5);
    EXPECT_EQ(occ[0].title, QStringLiteral("定例"));
    EXPECT_EQ(occ[1].title, QStringLiteral("新定例"));
    EXPECT_EQ(occ[4].title, QStringLiteral("新定例"));
    EXPECT_EQ(occ[1].eventID, tailInfo.eventID);
}

TEST_F(EdsSourceTest, FromTheFirstOccurrence)
{
    ZoneGuard guard("Asia/Tokyo");
    const AppCalendar cal;
    const QString id = makeCalendar("最初から");
    EventDraft d = draftAt(QStringLiteral("朝会"), cal.date(2026, 10, 5, 9), 30, id);
    d.repeatChoice = RepeatChoice::Daily;
    // Four days, 10/5 to 10/8, each at 9:00.
    d.repeatEnd = RepeatEnd::after(4);
    const QString eventID = src().create(d);
    const Instant from = cal.date(2026, 10, 1);
    const Instant to = cal.date(2026, 10, 31);
    auto occ = all(id, from, to);
    ASSERT_EQ(occ.size(), 4);
    // A detached third occurrence first.
    EventDraft third(occ[2]);
    // Only the title changes, so this occurrence is detached while still standing at its regular
    // time.
    third.title = QStringLiteral("朝会（別室）");
    src().update(occ[2], third, EditSpan::ThisEvent);

    // Moving the whole series an hour later keeps the detached instance on its occurrence: no extra one.
    occ = all(id, from, to);
    EventDraft later(occ[0]);
    later.start = occ[0].start.addSecs(3600);
    later.end = occ[0].end.addSecs(3600);
    // With the first occurrence as the starting point there is no earlier part to keep. The series
    // is changed in place and keeps its id, as the last check of this step shows.
    src().update(occ[0], later, EditSpan::FutureEvents);
    occ = all(id, from, to);
    ASSERT_EQ(occ.size(), 4);
    // The series now starts at 10:00. Five occurrences here would mean that the detached one no
    // longer matched its place in the shifted series.
    EXPECT_EQ(cal.parts(occ[0].start).hour, 10);
    EXPECT_EQ(occ[2].title, QStringLiteral("朝会（別室）"));
    EXPECT_EQ(occ[3].eventID, eventID);

    // Removing this and following from the first occurrence removes the whole series, nothing endless remains.
    const DeletedEvent gone = src().remove(occ[0], EditSpan::FutureEvents);
    EXPECT_FALSE(gone.seriesRemains);
    // The range reaches to 2030, far beyond the series, so a remainder that lost its end would
    // show up. The raw read that follows confirms that nothing is stored under the UID.
    EXPECT_TRUE(all(id, from, cal.date(2030, 1, 1)).isEmpty());
    EXPECT_TRUE(EdsAdmin::readRaw(id, eventID.mid(id.size() + 1)).isEmpty());
    // Nothing was left to extend, so the series is written anew under another id with all four
    // occurrences.
    const QString back = src().restore(gone);
    EXPECT_NE(back, eventID);
    EXPECT_EQ(all(id, from, cal.date(2030, 1, 1)).size(), 4);
}

TEST_F(EdsSourceTest, RestoringACutSeriesKeepsItsRemovedOccurrences)
{
    ZoneGuard guard("Asia/Tokyo");
    const AppCalendar cal;
    const QString id = makeCalendar("例外");
    EventDraft d = draftAt(QStringLiteral("日課"), cal.date(2026, 10, 5, 9), 30, id);
    d.repeatChoice = RepeatChoice::Daily;
    d.repeatEnd = RepeatEnd::after(5);
    const QString eventID = src().create(d);
    const Instant from = cal.date(2026, 10, 1);
    const Instant to = cal.date(2026, 10, 31);
    auto occ = all(id, from, to);
    ASSERT_EQ(occ.size(), 5);
    // The days are 10/5 to 10/9; this takes out 10/8, so index 3 means 10/9 after the next read.
    src().remove(occ[3], EditSpan::ThisEvent);
    occ = all(id, from, to);
    ASSERT_EQ(occ.size(), 4);
    // The last one moved on its own.
    EventDraft last(occ[3]);
    last.title = QStringLiteral("日課（遅め）");
    last.start = occ[3].start.addSecs(3600);
    last.end = occ[3].end.addSecs(3600);
    src().update(occ[3], last, EditSpan::ThisEvent);
    occ = all(id, from, to);
    // The cut begins at 10/7 and takes 10/7 and the moved 10/9 with it, leaving 10/5 and 10/6.
    const DeletedEvent cut = src().remove(occ[2], EditSpan::FutureEvents);
    EXPECT_TRUE(cut.seriesRemains);
    EXPECT_EQ(all(id, from, to).size(), 2);
    // Undoing the cut brings back what it removed as it was, not the occurrence removed before it.
    EXPECT_EQ(src().restore(cut), eventID);
    occ = all(id, from, to);
    // Four and not five: 10/8 stays removed. 10/7 is back at 9:00 and 10/9 at its changed time of
    // 10:00 with its own title.
    ASSERT_EQ(occ.size(), 4);
    EXPECT_EQ(occ[2].start, cal.date(2026, 10, 7, 9));
    EXPECT_EQ(occ[3].start, cal.date(2026, 10, 9, 10));
    EXPECT_EQ(occ[3].title, QStringLiteral("日課（遅め）"));
}

TEST_F(EdsSourceTest, FollowingFromAMovedOccurrence)
{
    ZoneGuard guard("Asia/Tokyo");
    const AppCalendar cal;
    const QString id = makeCalendar("移動後");
    EventDraft d = draftAt(QStringLiteral("点検"), cal.date(2026, 10, 5, 9), 30, id);
    d.repeatChoice = RepeatChoice::Daily;
    d.repeatEnd = RepeatEnd::after(5);
    src().create(d);
    const Instant from = cal.date(2026, 10, 1);
    const Instant to = cal.date(2026, 10, 31);
    auto occ = all(id, from, to);
    ASSERT_EQ(occ.size(), 5);
    EventDraft moved(occ[1]);
    // Six hours later puts the 10/6 occurrence at 15:00, while the rule still places it at 9:00.
    // The split below must find it although its start no longer fits the rule.
    moved.start = occ[1].start.addSecs(6 * 3600);
    moved.end = occ[1].end.addSecs(6 * 3600);
    src().update(occ[1], moved, EditSpan::ThisEvent);
    // Index 3 is 10/8, so 10/5, 10/6, 10/7 and 10/9 remain.
    src().remove(occ[3], EditSpan::ThisEvent);
    occ = all(id, from, to);
    ASSERT_EQ(occ.size(), 4);
    // From the moved occurrence on: the removed day stays removed and the last day stays.
    EventDraft renamed(occ[1]);
    renamed.title = QStringLiteral("点検（新）");
    src().update(occ[1], renamed, EditSpan::FutureEvents);
    occ = all(id, from, to);
    QList<int> days = daysOf(occ, cal);
    // A split that lost the exception would bring back 10/8; one that counted the occurrences
    // wrongly would lose 10/9 or add a day after it.
    EXPECT_EQ(days, (QList<int>{5, 6, 7, 9}));
    ASSERT_EQ(occ.size(), 4);
    EXPECT_EQ(occ[0].title, QStringLiteral("点検"));
    EXPECT_EQ(occ[3].title, QStringLiteral("点検（新）"));
}

TEST_F(EdsSourceTest, ASeriesTurnedAllDayKeepsItsRemovedOccurrences)
{
    ZoneGuard guard("America/New_York");
    const AppCalendar cal;
    const QString id = makeCalendar("種類");
    // 21:00 in New York is 01:00 UTC on the next day. Removed occurrences converted to dates by
    // their UTC day would be off by one when the series turns all-day.
    EventDraft d = draftAt(QStringLiteral("当番"), cal.date(2026, 10, 5, 21), 60, id);
    d.repeatChoice = RepeatChoice::Daily;
    d.repeatEnd = RepeatEnd::after(6);
    src().create(d);
    const Instant from = cal.date(2026, 10, 1);
    const Instant to = cal.date(2026, 10, 31);
    auto occ = all(id, from, to);
    ASSERT_EQ(occ.size(), 6);
    // The six days are 10/5 to 10/10. Taking out indexes 1 and 4 of the same list removes 10/6 and
    // 10/9; the list is not read again in between, so the second index still counts the first
    // removed day.
    src().remove(occ[1], EditSpan::ThisEvent);
    src().remove(occ[4], EditSpan::ThisEvent);
    // All day from the first occurrence, then timed again from a later one: the removed days stay removed.
    occ = all(id, from, to);
    ASSERT_EQ(occ.size(), 4);
    EventDraft allDay(occ[0]);
    allDay.isAllDay = true;
    allDay.start = cal.date(2026, 10, 5);
    allDay.end = cal.date(2026, 10, 6);
    // The exceptions were stored for 21:00 and now have to apply to whole days.
    src().update(occ[0], allDay, EditSpan::FutureEvents);
    occ = all(id, from, to);
    QList<int> days = daysOf(occ, cal);
    EXPECT_EQ(days, (QList<int>{5, 7, 8, 10}));
    ASSERT_EQ(occ.size(), 4);
    EventDraft timed(occ[1]);
    timed.isAllDay = false;
    timed.start = cal.date(2026, 10, 7, 8);
    timed.end = cal.date(2026, 10, 7, 9);
    // The second change goes the other way and starts at 10/7. The all-day part keeps only 10/5,
    // and the timed part must still leave out 10/9.
    src().update(occ[1], timed, EditSpan::FutureEvents);
    occ = all(id, from, to);
    days = daysOf(occ, cal);
    EXPECT_EQ(days, (QList<int>{5, 7, 8, 10}));
    ASSERT_EQ(occ.size(), 4);
    EXPECT_TRUE(occ[0].isAllDay);
    EXPECT_FALSE(occ[3].isAllDay);
    EXPECT_EQ(cal.parts(occ[3].start).hour, 8);
}

TEST_F(EdsSourceTest, RestoringARemovedSeriesKeepsItsRemovedOccurrences)
{
    ZoneGuard guard("America/New_York");
    const AppCalendar cal;
    const QString id = makeCalendar("全体");
    EventDraft d = draftAt(QStringLiteral("練習"), cal.date(2026, 10, 5, 19), 60, id);
    d.repeatChoice = RepeatChoice::Daily;
    d.repeatEnd = RepeatEnd::after(4);
    src().create(d);
    const Instant from = cal.date(2026, 10, 1);
    const Instant to = cal.date(2026, 10, 31);
    auto occ = all(id, from, to);
    ASSERT_EQ(occ.size(), 4);
    // Removes 10/7 from the days 10/5 to 10/8.
    src().remove(occ[2], EditSpan::ThisEvent);
    occ = all(id, from, to);
    ASSERT_EQ(occ.size(), 3);
    // The first occurrence changed on its own: the series is removed from there, and comes back from its
    // master, not from that occurrence.
    EventDraft first(occ[0]);
    first.title = QStringLiteral("練習（早め）");
    first.start = occ[0].start.addSecs(-1800);
    first.end = occ[0].end.addSecs(-1800);
    const EventInfo changed = src().update(occ[0], first, EditSpan::ThisEvent);
    // The occurrence returned by the update is passed on, because its start is now 18:30 and the
    // older copy no longer describes it. It still counts as the first of the series, so nothing
    // remains.
    const DeletedEvent gone = src().remove(changed, EditSpan::FutureEvents);
    EXPECT_FALSE(gone.seriesRemains);
    EXPECT_TRUE(all(id, from, to).isEmpty());
    src().restore(gone);
    occ = all(id, from, to);
    QList<int> days = daysOf(occ, cal);
    // The removed 10/7 does not return. The changed first day comes back at 18:30, and 10/6 at the
    // series' own 19:00: had the series been rebuilt from the changed day, 10/6 would carry its
    // title and time.
    EXPECT_EQ(days, (QList<int>{5, 6, 8}));
    ASSERT_EQ(occ.size(), 3);
    EXPECT_EQ(occ[0].title, QStringLiteral("練習（早め）"));
    EXPECT_EQ(occ[0].start, cal.date(2026, 10, 5, 18, 30));
    EXPECT_EQ(occ[1].title, QStringLiteral("練習"));
    EXPECT_EQ(occ[1].start, cal.date(2026, 10, 6, 19));
}

TEST_F(EdsSourceTest, MovesASeriesToAnotherCalendarWithoutDuplicates)
{
    ZoneGuard guard("Asia/Tokyo");
    const AppCalendar cal;
    const QString a = makeCalendar("移動元");
    const QString b = makeCalendar("移動先");
    EventDraft d = draftAt(QStringLiteral("週次"), cal.date(2026, 10, 6, 14), 60, a);
    d.repeatChoice = RepeatChoice::Weekly;
    d.repeatEnd = RepeatEnd::after(3);
    const QString eventID = src().create(d);
    auto occ = all(a, cal.date(2026, 10, 1), cal.date(2026, 11, 30));
    ASSERT_EQ(occ.size(), 3);
    EventDraft second(occ[1]);
    second.title = QStringLiteral("週次（特別）");
    // A detached title on 10/13 makes sure that the move has more to carry than the rule alone.
    src().update(occ[1], second, EditSpan::ThisEvent);

    EventDraft move(occ[0]);
    move.calendarID = b;
    // Starting from the first occurrence, the span covers the whole series. The source calendar
    // must end up empty and the target must hold exactly three, with the changed one still in
    // second place.
    const EventInfo moved = src().update(occ[0], move, EditSpan::FutureEvents);
    EXPECT_EQ(moved.calendarID, b);
    EXPECT_TRUE(all(a, cal.date(2026, 10, 1), cal.date(2026, 11, 30)).isEmpty());
    const auto inB = all(b, cal.date(2026, 10, 1), cal.date(2026, 11, 30));
    ASSERT_EQ(inB.size(), 3);
    EXPECT_EQ(inB[1].title, QStringLiteral("週次（特別）"));
    // The old id still finds the event, under its new id.
    const auto found = src().event(eventID);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->calendarID, b);
    EXPECT_EQ(found->eventID, moved.eventID);
}

TEST_F(EdsSourceTest, ErrorsLeaveTheStoreUnchanged)
{
    ZoneGuard guard("Asia/Tokyo");
    const AppCalendar cal;
    const QString id = makeCalendar("エラー");
    const Instant start = cal.date(2026, 10, 7, 9);

    try {
        // The failure line after each call is reached only if no exception was thrown.
        src().create(draftAt(QStringLiteral("x"), start, 30, QString::fromLatin1(kBirthdays)));
        ADD_FAILURE() << "read-only calendar accepted a write";
    } catch (const SourceError& e) {
        EXPECT_EQ(e.kind(), SourceError::Kind::NotWritable);
        const auto cals = src().calendars();
        const auto b =
            std::find_if(cals.begin(), cals.end(), [](const CalInfo& c) { return c.id == QLatin1String(kBirthdays); });
        ASSERT_NE(b, cals.end());
        // The message quotes the calendar's title, which is read from the source because the store
        // may translate it.
        EXPECT_EQ(e.text(), QStringLiteral("「%1」は書き込めないカレンダーです").arg(b->ref.title));
    }
    EXPECT_THROW(src().create(draftAt(QStringLiteral("x"), start, 30, QStringLiteral("missing"))), SourceError);
    ParsedEvent undated;
    undated.title = QStringLiteral("日付なし");
    // An event without dates is refused with StoreError, unlike the cases around it.
    EXPECT_THROW(src().add(undated, id, std::nullopt), StoreError);
    // From 1970 to 2100, so an event written with some default date would also be seen.
    EXPECT_TRUE(all(id, Instant::fromSecs(0), cal.date(2100, 1, 1)).isEmpty());
    EventDraft backwards = draftAt(QStringLiteral("x"), start, -30, id);
    EXPECT_THROW(src().create(backwards), SourceError);

    EventDraft d = draftAt(QStringLiteral("予定"), start, 60, id);
    d.repeatChoice = RepeatChoice::Daily;
    d.repeatEnd = RepeatEnd::after(3);
    const QString eventID = src().create(d);
    const auto occ = all(id, cal.date(2026, 10, 1), cal.date(2026, 10, 31));
    ASSERT_EQ(occ.size(), 3);
    const QString uid = eventID.mid(id.size() + 1);
    // The raw text taken here is compared after three refused edits. It would show even a change
    // that leaves the visible occurrences as they are.
    const QStringList before = EdsAdmin::readRaw(id, uid);

    // An occurrence that is not there: no write at all (the store would keep a useless EXDATE).
    EventInfo ghost = occ[1];
    // Thirty minutes off, so no occurrence starts at this time. Occurrences are looked up by their
    // start within the series.
    ghost.start = ghost.start.addSecs(1800);
    try {
        src().remove(ghost, EditSpan::ThisEvent);
        ADD_FAILURE();
    } catch (const SourceError& e) {
        EXPECT_EQ(e.kind(), SourceError::Kind::EventNotFound);
    }
    EventDraft bad(occ[1]);
    bad.end = bad.start.addSecs(-60);
    try {
        src().update(occ[1], bad, EditSpan::ThisEvent);
        ADD_FAILURE();
    } catch (const SourceError& e) {
        EXPECT_EQ(e.kind(), SourceError::Kind::EndBeforeStart);
    }
    EventDraft toReadOnly(occ[1]);
    // The target calendar is checked before the original is touched; otherwise a refused move
    // could lose the occurrence.
    toReadOnly.calendarID = QString::fromLatin1(kBirthdays);
    EXPECT_THROW(src().update(occ[1], toReadOnly, EditSpan::ThisEvent), SourceError);
    EXPECT_EQ(EdsAdmin::readRaw(id, uid), before);

    // Removed by another program: not found, even before its change reached the mirror.
    ASSERT_EQ(EdsAdmin::removeRaw(id, uid), QString());
    // There is no wait after the removal, so the source may still list the event. The write must
    // fail all the same, and the raw read at the end shows that it did not create the event again.
    try {
        src().update(occ[0], EventDraft(occ[0]), EditSpan::ThisEvent);
        ADD_FAILURE();
    } catch (const SourceError& e) {
        EXPECT_EQ(e.kind(), SourceError::Kind::EventNotFound);
    }
    EXPECT_TRUE(EdsAdmin::readRaw(id, uid).isEmpty());
}

TEST_F(EdsSourceTest, ReadsZonesOfOtherPrograms)
{
    ZoneGuard guard("Asia/Tokyo");
    const AppCalendar cal;
    const QString id = makeCalendar("外部");
    // Three components with two UIDs: an event without a zone, a weekly series of two in New York
    // time, and a detached instance that moves the second of them by two hours. The text has no
    // VTIMEZONE, so the zone must be found by its name.
    const QString ics = QStringLiteral(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
        "BEGIN:VEVENT\r\nUID:floating@example.com\r\nDTSTART:20261008T100000\r\nDTEND:20261008T110000\r\n"
        "SUMMARY:浮動\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:ny@example.com\r\nDTSTART;TZID=America/New_York:20261008T100000\r\n"
        "DTEND;TZID=America/New_York:20261008T110000\r\nSUMMARY:NY\r\nRRULE:FREQ=WEEKLY;COUNT=2\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:ny@example.com\r\nRECURRENCE-ID;TZID=America/New_York:20261015T100000\r\n"
        "DTSTART;TZID=America/New_York:20261015T120000\r\nDTEND;TZID=America/New_York:20261015T130000\r\n"
        "SUMMARY:NY moved\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    ASSERT_EQ(EdsAdmin::writeRaw(id, ics), QString());
    // The text was written past the source, so the test waits until its mirror shows all three
    // occurrences before it looks at them.
    ASSERT_TRUE(waitUntil([&] { return all(id, cal.date(2026, 10, 1), cal.date(2026, 10, 31)).size() == 3; }));
    const auto occ = all(id, cal.date(2026, 10, 1), cal.date(2026, 10, 31));
    EXPECT_EQ(occ[0].title, QStringLiteral("浮動"));
    EXPECT_EQ(occ[0].start, cal.date(2026, 10, 8, 10)); // floating: the user's wall time
    EXPECT_EQ(occ[1].title, QStringLiteral("NY"));
    EXPECT_EQ(occ[1].start, cal.date(2026, 10, 8, 23));  // 10:00 EDT
    EXPECT_EQ(occ[2].title, QStringLiteral("NY moved")); // the detached instance replaces its occurrence
    // 12:00 EDT is 16:00 UTC, which is 1:00 on the next day in Tokyo.
    EXPECT_EQ(occ[2].start, cal.date(2026, 10, 16, 1));
    // Ids are unique across calendars although UIDs are not.
    const QString other = makeCalendar("外部2");
    ASSERT_EQ(EdsAdmin::writeRaw(other, ics), QString());
    ASSERT_TRUE(waitUntil([&] { return all(other, cal.date(2026, 10, 1), cal.date(2026, 10, 31)).size() == 3; }));
    // Both calendars hold the same UIDs; the calendar id in front of the UID keeps the event ids
    // different.
    EXPECT_NE(all(other, cal.date(2026, 10, 1), cal.date(2026, 10, 31))[0].eventID, occ[0].eventID);
}

TEST_F(EdsSourceTest, InstancesWithoutTheirSeriesAreEditedOneByOne)
{
    ZoneGuard guard("Asia/Tokyo");
    const AppCalendar cal;
    const QString id = makeCalendar("招待");
    // Invitations to single occurrences of someone else's series: detached instances without a master.
    const QString ics =
        QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                       "BEGIN:VEVENT\r\nUID:orphan@example.com\r\nRECURRENCE-ID:20261012T010000Z\r\n"
                       "DTSTART:20261012T010000Z\r\nDTEND:20261012T020000Z\r\nSUMMARY:一回目\r\nEND:VEVENT\r\n"
                       "BEGIN:VEVENT\r\nUID:orphan@example.com\r\nRECURRENCE-ID:20261019T010000Z\r\n"
                       "DTSTART:20261019T010000Z\r\nDTEND:20261019T020000Z\r\nSUMMARY:二回目\r\nEND:VEVENT\r\n"
                       "END:VCALENDAR\r\n");
    // Both instances share one UID and neither has a rule. 01:00 UTC is 10:00 in Tokyo, on 10/12
    // and 10/19.
    ASSERT_EQ(EdsAdmin::writeRaw(id, ics), QString());
    const Instant from = cal.date(2026, 10, 1);
    const Instant to = cal.date(2026, 10, 31);
    ASSERT_TRUE(waitUntil([&] { return all(id, from, to).size() == 2; }));
    auto occ = all(id, from, to);
    EventDraft second(occ[1]);
    second.title = QStringLiteral("二回目（変更）");
    // There is no series to detach from: the instance itself is rewritten, and the other one with
    // the same UID must stay as it was.
    const EventInfo back = src().update(occ[1], second, EditSpan::ThisEvent);
    EXPECT_EQ(back.start, occ[1].start);
    occ = all(id, from, to);
    ASSERT_EQ(occ.size(), 2);
    EXPECT_EQ(occ[0].title, QStringLiteral("一回目"));
    EXPECT_EQ(occ[1].title, QStringLiteral("二回目（変更）"));
    // One of them to another calendar: the other stays.
    const QString other = makeCalendar("招待2");
    EventDraft move(occ[1]);
    move.calendarID = other;
    // Only this instance changes calendar. A removal by UID alone would also take the first one
    // away from the old calendar.
    EXPECT_EQ(src().update(occ[1], move, EditSpan::ThisEvent).calendarID, other);
    ASSERT_EQ(all(other, from, to).size(), 1);
    EXPECT_EQ(all(other, from, to)[0].title, QStringLiteral("二回目（変更）"));
    occ = all(id, from, to);
    ASSERT_EQ(occ.size(), 1);
    EXPECT_EQ(occ[0].title, QStringLiteral("一回目"));
    src().remove(occ[0], EditSpan::ThisEvent);
    EXPECT_TRUE(all(id, from, to).isEmpty());
    // The instance in the other calendar has the same UID and must outlive the removal here. The
    // raw read then shows that nothing is left behind in the first calendar.
    EXPECT_EQ(all(other, from, to).size(), 1);
    EXPECT_TRUE(EdsAdmin::readRaw(id, QStringLiteral("orphan@example.com")).isEmpty());
}

TEST_F(EdsSourceTest, RulesBeyondDaySteps)
{
    ZoneGuard guard("America/New_York");
    const AppCalendar cal;
    const QString id = makeCalendar("規則");
    // Started years before the range: the walk must keep the rule's own phase.
    const QString ics = QStringLiteral(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
        "BEGIN:VEVENT\r\nUID:biweekly@example.com\r\nDTSTART;TZID=America/New_York:20200106T090000\r\n"
        "DTEND;TZID=America/New_York:20200106T100000\r\nRRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE\r\n"
        "SUMMARY:隔週\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:day31@example.com\r\nDTSTART;VALUE=DATE:20260131\r\nDTEND;VALUE=DATE:20260201\r\n"
        "RRULE:FREQ=MONTHLY\r\nSUMMARY:月末\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:daily@example.com\r\nDTSTART;TZID=America/New_York:20200101T073000\r\n"
        "DTEND;TZID=America/New_York:20200101T080000\r\nRRULE:FREQ=DAILY;INTERVAL=3;UNTIL=20261103T000000Z\r\n"
        "EXDATE;TZID=America/New_York:20261029T073000\r\nSUMMARY:三日毎\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n");
    ASSERT_EQ(EdsAdmin::writeRaw(id, ics), QString());
    const Instant from = cal.date(2026, 10, 1);
    // The end lies late on 12/31 so that the all-day event of that day falls inside the range.
    const Instant to = cal.date(2026, 12, 31, 23, 59);
    ASSERT_TRUE(waitUntil([&] { return !all(id, from, to).isEmpty(); }));
    QMap<QString, QList<QString>> byTitle;
    // The list is sorted by start, so the entries under each title are in time order and can be
    // compared by position. Numbers are not padded: 9:00 becomes "9:0".
    for (const EventInfo& e : all(id, from, to)) {
        const DateParts p = cal.parts(e.start);
        byTitle[e.title] << QStringLiteral("%1-%2 %3:%4").arg(p.month).arg(p.day).arg(p.hour).arg(p.minute);
    }
    // 2020-01-06 is a Monday; every other week from there (2026-10-05 is one of them).
    EXPECT_EQ(byTitle.value(QStringLiteral("隔週")).mid(0, 4),
              (QList<QString>{QStringLiteral("10-5 9:0"),
                              QStringLiteral("10-7 9:0"),
                              QStringLiteral("10-19 9:0"),
                              QStringLiteral("10-21 9:0")}));
    // Months without a 31st have no occurrence.
    EXPECT_EQ(byTitle.value(QStringLiteral("月末")),
              (QList<QString>{QStringLiteral("10-31 0:0"), QStringLiteral("12-31 0:0")}));
    // Every third day from 2020-01-01 keeps its wall time over the change of 2026-11-01; the exception and
    // the end hold.
    EXPECT_EQ(
        byTitle.value(QStringLiteral("三日毎")).mid(byTitle.value(QStringLiteral("三日毎")).size() - 3),
        (QList<QString>{QStringLiteral("10-23 7:30"), QStringLiteral("10-26 7:30"), QStringLiteral("11-1 7:30")}));
}

TEST_F(EdsSourceTest, DetachedChangesOfAnotherClientReachTheMirror)
{
    ZoneGuard guard("Asia/Tokyo");
    const AppCalendar cal;
    const QString id = makeCalendar("外の変更");
    EventDraft d = draftAt(QStringLiteral("週報"), cal.date(2026, 10, 5, 17), 30, id);
    d.repeatChoice = RepeatChoice::Weekly;
    d.repeatEnd = RepeatEnd::after(3);
    src().create(d);
    const Instant from = cal.date(2026, 10, 1);
    const Instant to = cal.date(2026, 10, 31);
    // A second source in the same process plays the other client. It has its own mirror and must
    // first learn of the series.
    EdsSource other;
    ASSERT_TRUE(waitUntil([&] { return other.events(from, to, {id}).size() == 3; }));
    auto theirs = sorted(other.events(from, to, {id}));
    ASSERT_EQ(theirs.size(), 3);
    EventDraft later(theirs[1]);
    later.start = later.start.addSecs(3600);
    later.end = later.end.addSecs(3600);
    other.update(theirs[1], later, EditSpan::ThisEvent);
    ASSERT_TRUE(waitUntil([&] {
        const auto mine = all(id, from, to);
        // The count stays at three during the change, so the hour of the second occurrence, 17
        // turning to 18, shows that the change has arrived.
        return mine.size() == 3 && cal.parts(mine[1].start).hour == 18;
    }));
    theirs = sorted(other.events(from, to, {id}));
    ASSERT_EQ(theirs.size(), 3); // the writer's own mirror never loses the series while its echoes arrive
    // The list was read again after the move, so this occurrence carries its new start. Using the
    // old copy would name a time at which nothing starts any more.
    other.remove(theirs[1], EditSpan::ThisEvent);
    ASSERT_TRUE(waitUntil([&] { return all(id, from, to).size() == 2; }));
    // A change of the rule from one occurrence applies to it and the following ones.
    const auto mine = all(id, from, to);
    EventDraft daily(mine[1]);
    daily.repeatChoice = RepeatChoice::Daily;
    daily.repeatEnd = RepeatEnd::after(2);
    // What remains is 10/5 and 10/19. Although the span says this event only, a new rule cannot
    // belong to a single occurrence: the series splits, and 10/19 begins a daily one of two days.
    // That makes three in total, with 10/5 still weekly.
    const EventInfo back = src().update(mine[1], daily, EditSpan::ThisEvent);
    EXPECT_EQ(back.repeatChoice, RepeatChoice::Daily);
    const auto now = all(id, from, to);
    ASSERT_EQ(now.size(), 3);
    EXPECT_EQ(now[0].repeatChoice, RepeatChoice::Weekly);
    EXPECT_EQ(now[2].start, cal.add(CalUnit::Day, 1, now[1].start));
}

TEST_F(EdsSourceTest, ChangesOfAnotherClientArriveAsOneNotification)
{
    ZoneGuard guard("Asia/Tokyo");
    const AppCalendar cal;
    int count = 0;
    const auto connection = QObject::connect(&src(), &EdsSource::storeChanged, [&] { ++count; });
    const QString id = makeCalendar("通知");
    ASSERT_TRUE(waitUntil([&] { return count > 0; })); // the new calendar is a change of its own
    EdsSource other;
    ASSERT_TRUE(waitUntil([&] {
        // The second source is reset on each try, so that it looks at the store afresh until it
        // lists the new calendar as writable.
        other.reset();
        const auto cals = other.calendars();
        return std::any_of(cals.begin(), cals.end(), [&](const CalInfo& c) { return c.id == id && c.writable; });
    }));
    const Instant from = cal.date(2026, 10, 9);
    const Instant to = cal.date(2026, 10, 10);
    // Three changes in a burst: none is announced while they arrive, one notification follows them. Tests
    // beside this one change the store too (their calendars come and go); a round that one of their changes
    // interrupted is tried again.
    bool coalesced = false;
    for (int round = 0; round < 5 && !coalesced; ++round) {
        count = 0;
        // Events of earlier rounds stay in the calendar, so arrival is measured against the number
        // at the start of the round.
        const qsizetype before = src().events(from, to, {id}).size();
        for (int i = 0; i < 3; ++i)
            other.create(draftAt(QStringLiteral("外から %1").arg(i), cal.date(2026, 10, 9, 9 + i), 30, id));
        ASSERT_TRUE(waitUntil([&] { return src().events(from, to, {id}).size() == before + 3; }));
        // The count is taken at the moment all three events are visible. Zero means that nothing
        // was announced on the way; the wait that follows makes sure an announcement does come
        // after them.
        const int whileArriving = count;
        ASSERT_TRUE(waitUntil([&] { return count > whileArriving; }));
        coalesced = whileArriving == 0;
    }
    EXPECT_TRUE(coalesced);
    // The source outlives this test, while the connected lambda refers to a local counter, so the
    // connection must end here.
    QObject::disconnect(connection);
}

TEST_F(EdsSourceTest, EventsFromAWorkerWhileTheMainThreadWrites)
{
    ZoneGuard guard("Asia/Tokyo");
    const AppCalendar cal;
    const QString id = makeCalendar("並行");
    EventDraft d = draftAt(QStringLiteral("毎日"), cal.date(2026, 1, 1, 8), 30, id);
    // No end is set, so the series fills every day of 2026 and gives 365 occurrences in the range.
    d.repeatChoice = RepeatChoice::Daily;
    src().create(d);
    std::atomic<bool> stop = false;
    std::atomic<int> reads = 0;
    std::atomic<bool> wrong = false;
    std::thread worker([&] {
        const QSet<QString> ids{id};
        while (!stop) {
            const auto list = src().events(cal.date(2026, 1, 1), cal.date(2026, 12, 31, 23, 59), ids);
            // The series is stored before the worker starts and is never touched again. Fewer than
            // 365 means that a read saw the mirror half updated; more is expected while the writes
            // come in.
            if (list.size() < 365)
                wrong = true;
            ++reads;
        }
    });
    for (int i = 0; i < 15; ++i)
        src().create(draftAt(QStringLiteral("書き込み %1").arg(i), cal.date(2026, 3, 1 + i, 12), 30, id));
    // Makes sure that the worker really finished some reads, so the check below is not passed
    // without any.
    ASSERT_TRUE(waitUntil([&] { return reads > 3; }));
    // The flag must be set before the join, because the worker loops until it sees it.
    stop = true;
    worker.join();
    EXPECT_FALSE(wrong);
    // After the join, all 15 single events from 3/1 to 3/15 are there beside the 365 daily ones.
    EXPECT_EQ(src().events(cal.date(2026, 1, 1), cal.date(2026, 12, 31, 23, 59), {id}).size(), 365 + 15);
}

TEST(EdsDispatcher, WithoutGlibTheSourceSaysDenied)
{
    // This branch runs in the child process. Without the variable the child would start a child of
    // its own, and so on.
    if (qEnvironmentVariableIsSet("PLENNA_EDS_CHILD")) {
        EdsSource source;
        EXPECT_EQ(source.accessNow(), AccessState::Denied);
        EXPECT_TRUE(source.calendars().isEmpty());
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt chooses its event dispatcher when the application object is created, so the setting
    // cannot take effect in this running process. A new process with the changed environment is
    // needed.
    env.insert(QStringLiteral("QT_NO_GLIB"), QStringLiteral("1"));
    env.insert(QStringLiteral("PLENNA_EDS_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    // Starts this same test program, with a filter that selects only this test.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=EdsDispatcher.WithoutGlibTheSourceSaysDenied")});
    ASSERT_TRUE(child.waitForFinished(60000));
    // A failed check makes the child exit with a code other than zero; its output is then printed
    // here, since it would not be seen otherwise.
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}
