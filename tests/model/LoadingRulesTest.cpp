/*
 * Checks the rules applied to loaded events: merging duplicate all-day events, marking the days an
 * event touches, listing days for the agenda, and searching. Events are built by a small helper
 * and passed straight to the functions under test, which return plain results. Day tests fix the
 * time zone first, because a day's start, and so its key in the results, depends on it. Several
 * cases sit on edges: midnight ends, zero-length events, days that are not 24 hours long and
 * limits reached exactly.
 */
#include "events/DuplicateMerge.h"
#include "model/AgendaDay.h"
#include "model/DayTouch.h"
#include "notices/EventSearch.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

namespace {

// The arguments fill just the fields these rules look at; the rest keep their defaults, and a test
// that needs notes sets them afterwards.
EventInfo ev(const QString& id, const QString& title, Instant start, Instant end, const QString& cal, bool allDay)
{
    EventInfo e;
    e.eventID = id;
    e.title = title;
    e.start = start;
    e.end = end;
    e.calendarID = cal;
    e.isAllDay = allDay;
    return e;
}

QStringList ids(const QList<EventInfo>& events)
{
    QStringList out;
    // The calendar is part of the text because the merge cases need to show which calendar's copy
    // was kept.
    for (const EventInfo& e : events)
        out << e.eventID + QLatin1Char('/') + e.calendarID;
    return out;
}

} // namespace

TEST(MergingDuplicates, AllDayEventsCollapseByCalendarRank)
{
    // The guard has to come before the dates are computed, since the same calendar date is a
    // different instant in another zone.
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    const Instant d = cal.date(2026, 5, 3);
    const Instant n = cal.date(2026, 5, 4);
    const EventInfo holiday = ev("h", "憲法記念日", d, n, "holidays", true);
    // The space in front and the tab behind must not keep this title from matching the holiday's.
    const EventInfo family = ev("f", " 憲法記念日\t", d, n, "family", true);
    // The timed pair shares title, start and end but stays two events in the cases below: only
    // all-day events merge.
    const EventInfo timedA = ev("ta", "会議", d, d.addSecs(3600), "holidays", false);
    const EventInfo timedB = ev("tb", "会議", d, d.addSecs(3600), "family", false);
    const QList<EventInfo> list{holiday, family, timedA, timedB};
    const QSet<QString> readOnly{"holidays"};

    struct Case {
        const char* name;
        QHash<QString, int> rank;
        QList<EventInfo> input;
        QStringList expected;
    };
    // A lower rank wins: with family 0 and holidays 2 the copy f is kept, with the ranks swapped h
    // is. A calendar without a rank loses to any ranked one, so holidays at 5 replaces the family
    // copy met first.
    const Case cases[] = {
        {"family first", {{"family", 0}, {"holidays", 2}}, list, {"f/family", "ta/holidays", "tb/family"}},
        {"holidays first", {{"family", 2}, {"holidays", 0}}, list, {"h/holidays", "ta/holidays", "tb/family"}},
        {"no ranks keep the first met", {}, list, {"h/holidays", "ta/holidays", "tb/family"}},
        {"unranked never takes over", {{"holidays", 5}}, {family, holiday}, {"h/holidays"}},
        {"inner case and spaces differ",
         {},
         {holiday, ev("x", "憲法 記念日", d, n, "family", true)},
         {"h/holidays", "x/family"}},
        // Two distinct events with one title and day: both stay in a writable calendar, one in a read-only one.
        {"writable keeps both",
         {},
         {ev("a", "祝", d, n, "family", true), ev("b", "祝", d, n, "family", true)},
         {"a/family", "b/family"}},
        {"read-only keeps the first",
         {},
         {ev("a", "祝", d, n, "holidays", true), ev("b", "祝", d, n, "holidays", true)},
         {"a/holidays"}},
        {"same occurrence twice",
         {},
         {ev("a", "祝", d, n, "family", true), ev("a", "祝", d, n, "family", true)},
         {"a/family"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(mergingDuplicates(c.input, c.rank, readOnly)), c.expected);
    }
    EXPECT_TRUE(mergingDuplicates({}, {}, {}).isEmpty());
}

TEST(DayTouch, DotsAndCountsWalkCalendarDays)
{
    ZoneGuard zone("Europe/Berlin");
    const AppCalendar cal(2);
    // The range runs up to, but does not include, 1 November.
    const Instant from = cal.date(2026, 10, 1);
    const Instant to = cal.date(2026, 11, 1);
    const QList<EventInfo> events{
        // All day on 25 October 2026, a 25-hour day: one day only.
        ev("dst", "移動", cal.date(2026, 10, 25), cal.date(2026, 10, 26), "a", true),
        // 1–3 May style: ends at midnight, so the last day is not touched.
        ev("span", "旅行", cal.date(2026, 10, 1), cal.date(2026, 10, 3), "b", true),
        ev("night", "夜", cal.date(2026, 10, 5, 23), cal.date(2026, 10, 6, 1), "c", false),
        ev("zero", "点", cal.date(2026, 10, 7, 10), cal.date(2026, 10, 7, 10), "d", false),
        ev("before", "前", cal.date(2026, 9, 28), cal.date(2026, 10, 2, 12), "a", false),
    };
    // On 1 October both span and before count, which makes 2. On the 2nd span still counts, and
    // before reaches noon, so again 2. The 3rd has none, as span ends at its midnight.
    const QHash<Instant, int> counts = buildYearCounts(events, from, to, cal);
    EXPECT_EQ(counts.value(cal.date(2026, 10, 25)), 1);
    EXPECT_FALSE(counts.contains(cal.date(2026, 10, 26)));
    EXPECT_EQ(counts.value(cal.date(2026, 10, 1)), 2);
    EXPECT_EQ(counts.value(cal.date(2026, 10, 2)), 2);
    EXPECT_FALSE(counts.contains(cal.date(2026, 10, 3)));
    EXPECT_EQ(counts.value(cal.date(2026, 10, 5)), 1);
    EXPECT_EQ(counts.value(cal.date(2026, 10, 6)), 1);
    // An event without length still marks the day it falls on.
    EXPECT_EQ(counts.value(cal.date(2026, 10, 7)), 1);
    EXPECT_FALSE(counts.contains(cal.date(2026, 9, 30))) << "days before the range are not visited";
    int total = 0;
    for (int v : counts)
        total += v;
    // The sum catches marks on days not asked for above: dst 1, span 2, night 2, zero 1 and before
    // 2 make 8.
    EXPECT_EQ(total, 8);
}

TEST(DayTouch, MiniDotsKeepThreeDistinctColours)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    const Instant d = cal.date(2026, 9, 29);
    QList<EventInfo> events;
    // The second a repeats a colour and takes no place; a, b and c fill the three, and d, the
    // fourth distinct colour, is dropped.
    for (const char* c : {"a", "a", "b", "c", "d"})
        events << ev(c, "x", d.addSecs(3600), d.addSecs(7200), c, false);
    events << ev("gone", "x", d.addSecs(3600), d.addSecs(7200), "missing", false);
    const QHash<QString, Color> colours{
        {"a", Color::rgb(1, 0, 0)}, {"b", Color::rgb(0, 1, 0)}, {"c", Color::rgb(0, 0, 1)}, {"d", Color::rgb(1, 1, 0)}};
    // A calendar without a colour falls back to grey.
    auto colourOf = [&](const QString& id) { return colours.value(id, systemGray()); };
    const auto dots = buildMiniDots(events, d, cal.add(CalUnit::Day, 1, d), cal, colourOf);
    EXPECT_EQ(dots.value(d), (QList<Color>{colours["a"], colours["b"], colours["c"]}));
    // In the full list the grey event comes after the limit is reached, so it is built alone here
    // to show its colour.
    const auto grey = buildMiniDots({events.last()}, d, cal.add(CalUnit::Day, 1, d), cal, colourOf);
    EXPECT_EQ(grey.value(d), QList<Color>{systemGray()});
}

TEST(AgendaDay, BuildListsEachDayAnEventTouches)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    const Instant s = cal.date(2026, 9, 29);
    // The first event starts two days before the range and is listed from the range's first day
    // on. With it on 29 and 30 September, the holiday on 1 October and the deadline on the 3rd,
    // four days result; 2 October has nothing and is left out.
    const QList<EventInfo> events{
        ev("long", "出張", cal.date(2026, 9, 27, 9), cal.date(2026, 9, 30, 18), "a", false),
        ev("allday", "祝日", cal.date(2026, 10, 1), cal.date(2026, 10, 2), "a", true),
        ev("midnight", "締切", cal.date(2026, 10, 3), cal.date(2026, 10, 3), "a", false),
    };
    const QList<AgendaDay> days = AgendaDay::build(events, s, 60, cal, false);
    ASSERT_EQ(days.size(), 4);
    EXPECT_EQ(days[0].day, s);
    EXPECT_EQ(days[1].day, cal.date(2026, 9, 30));
    EXPECT_EQ(days[2].allDay.size(), 1);
    EXPECT_EQ(days[3].day, cal.date(2026, 10, 3)) << "a zero-length event at midnight is listed on its day";
    EXPECT_EQ(days[3].timed.size(), 1);

    // The last argument keeps the starting day in the list even when it has no events; without it
    // an empty input gives an empty list.
    const QList<AgendaDay> empty = AgendaDay::build({}, s, 60, cal, true);
    ASSERT_EQ(empty.size(), 1);
    EXPECT_EQ(empty[0].day, s);
    EXPECT_TRUE(AgendaDay::build({}, s, 60, cal, false).isEmpty());
    // A range of zero days gives nothing, even with events and the starting day asked for.
    EXPECT_TRUE(AgendaDay::build(events, s, 0, cal, true).isEmpty());
}

TEST(EventSearch, QueryWordsAndCalendars)
{
    // Two titles share their first character, so one search word can pick more than one calendar.
    const QList<CalInfo> cals{{"w", {"acc", "仕事"}, {}, true},
                              {"s", {"acc", "仕入れ"}, {}, true},
                              {"p", {"acc", "Work"}, {}, true},
                              {"h", {"acc", "家族"}, {}, true}};
    struct Case {
        const char* query;
        bool empty;
        QStringList words;
        const char* needle;
        QSet<QString> calendars;
    };
    // A leading slash marks a calendar word, matched against part of the title without regard to
    // case; the remaining words form the needle. A slash alone is ordinary text. The wide space
    // U+3000 separates words like a normal one, but a tab inside the text is kept. Without
    // calendar words all calendars match, while a word that fits none leaves an empty set.
    const Case cases[] = {
        {"/仕 会議", false, {"仕"}, "会議", {"w", "s"}},
        {"/WORK", false, {"WORK"}, "", {"p"}},
        {"/", false, {}, "/", {"w", "s", "p", "h"}},
        {"/なし", false, {"なし"}, "", {}},
        {"\u3000\u3000", true, {}, "", {"w", "s", "p", "h"}},
        {" 会議\u3000大阪 ", false, {}, "会議 大阪", {"w", "s", "p", "h"}},
        {"a\tb", false, {}, "a\tb", {"w", "s", "p", "h"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const EventSearch q(QString::fromUtf8(c.query));
        EXPECT_EQ(q.isEmpty(), c.empty);
        EXPECT_EQ(q.calendarWords(), c.words);
        EXPECT_EQ(q.needle(), QString::fromUtf8(c.needle));
        EXPECT_EQ(q.calendarIDs(cals), c.calendars);
    }
    const EventSearch q(QStringLiteral("会議 大阪"));
    EXPECT_TRUE(q.matches(ev("1", "会議 大阪支店", {}, {}, "w", false)));
    // The needle is one phrase: this title holds both words, but in the other order and not side
    // by side.
    EXPECT_FALSE(q.matches(ev("2", "大阪の会議", {}, {}, "w", false)));
    EventInfo inNotes = ev("3", "x", {}, {}, "w", false);
    // Text in the notes counts as well as the title.
    inNotes.notes = QStringLiteral("会議 大阪で");
    EXPECT_TRUE(q.matches(inNotes));
    EXPECT_TRUE(EventSearch(QStringLiteral("review")).matches(ev("4", "Design REVIEW", {}, {}, "w", false)));
}

TEST(EventSearch, KeepsTheHundredEarliestInLoadOrder)
{
    const EventSearch q(QStringLiteral("x"));
    auto make = [](int n) {
        QList<EventInfo> list;
        // Built latest first, so returning the first hundred as loaded would give 149 down to 50
        // instead of 0 to 99.
        for (int i = n - 1; i >= 0; --i)
            list << ev(
                QString::number(i), "x", Instant::fromSecs(i * 60.0), Instant::fromSecs(i * 60.0 + 60), "c", false);
        return list;
    };
    const auto r150 = q.run(make(150));
    EXPECT_EQ(r150.events.size(), 100);
    EXPECT_TRUE(r150.truncated);
    EXPECT_EQ(r150.events.first().eventID, "0");
    EXPECT_EQ(r150.events.last().eventID, "99");
    // Exactly one hundred hits lose nothing and must not be reported as truncated.
    const auto r100 = q.run(make(100));
    EXPECT_EQ(r100.events.size(), 100);
    EXPECT_FALSE(r100.truncated);
    // Same start: the order in which they were loaded.
    const auto tie = q.run({ev("b", "x", Instant::fromSecs(5), Instant::fromSecs(6), "c", false),
                            ev("a", "x", Instant::fromSecs(5), Instant::fromSecs(6), "c", false)});
    EXPECT_EQ(tie.events.first().eventID, "b");
}

TEST(DayTouch, DaysAfterAMidnightThatDoesNotExistStartAtMidnight)
{
    // In Santiago the clocks jump from 24:00 to 01:00 on 6 September 2026: that day starts at 01:00, the next
    // ones at midnight again, and every day must be keyed and cut by its own start.
    ZoneGuard zone("America/Santiago");
    const AppCalendar cal(1);
    // Everything below rests on the zone data having this jump, so the test stops here if the day
    // starts at another hour.
    ASSERT_EQ(cal.startOfDay(cal.date(2026, 9, 6, 12)), cal.date(2026, 9, 6, 1));
    const Instant sep5 = cal.date(2026, 9, 5);
    const Instant sep7 = cal.date(2026, 9, 7);
    const Instant sep8 = cal.date(2026, 9, 8);
    const QList<EventInfo> events{
        ev("trip", "旅行", sep5, cal.date(2026, 9, 9), "a", true),
        ev("early", "早朝", cal.date(2026, 9, 8, 0, 30), cal.date(2026, 9, 8, 0, 45), "a", false),
    };
    // The trip ends at the start of the 9th and covers the 5th to the 8th, four keys. The early
    // event adds the second count on the 8th.
    const QHash<Instant, int> counts = buildYearCounts(events, sep5, cal.date(2026, 10, 1), cal);
    EXPECT_EQ(counts.value(sep7), 1);
    EXPECT_EQ(counts.value(sep8), 2);
    EXPECT_EQ(counts.size(), 4);

    const QList<AgendaDay> days = AgendaDay::build(events, sep5, 10, cal, false);
    ASSERT_EQ(days.size(), 4);
    // Stepping on from the 6th with its 01:00 start would put the 7th and 8th at 01:00 too, and
    // the event at 00:30 on the 8th would then fall into the 7th.
    EXPECT_EQ(days[2].day, sep7);
    EXPECT_TRUE(days[2].timed.isEmpty()) << "00:30 on the 8th is not on the 7th";
    EXPECT_EQ(days[3].day, sep8);
    EXPECT_EQ(days[3].timed.size(), 1);
}
