/*
 * Pins down the time text of an event as the list and the agenda show it for one day, and the
 * index of the day the list jumps to. Where dates matter to the zone, a ZoneGuard comes first and
 * the AppCalendar and its dates follow, so that midnights fall where the expected texts need them.
 * Most checks run through tables of named cases, and the name shows up in a failure.
 */
#include "views/list/ListTexts.h"

#include "ViewFixtures.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

using namespace ListTexts;

TEST(ListTexts, TimeTextsOfListAndAgenda)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    struct Case {
        const char* name;
        EventInfo e;
        int day;
        const char* list;
        const char* agenda;
    };
    // Hours past 24 run on into later days: 26:00 is 2:00 the next day, and 58:00 from 9 June is
    // 10:00 on the 11th. An end exactly on the shown day's closing midnight still belongs to that
    // day and reads 0:00; a later end becomes 翌日へ.
    const Case cases[] = {
        {"within the day", fx::timed(cal, "a", 2026, 6, 10, 10, 0, 11, 30), 10, "10:00 – 11:30", "10:00 – 11:30"},
        {"overnight, first day",
         fx::timed(cal, "b", 2026, 6, 10, 22, 0, 26, 0),
         10,
         "22:00 – 翌日へ",
         "22:00 – 翌日へ"},
        {"overnight, second day",
         fx::timed(cal, "b", 2026, 6, 10, 22, 0, 26, 0),
         11,
         "前日から – 2:00",
         "前日から – 2:00"},
        {"to midnight", fx::timed(cal, "c", 2026, 6, 10, 22, 0, 24, 0), 10, "22:00 – 0:00", "22:00 – 0:00"},
        {"three days, middle",
         fx::timed(cal, "d", 2026, 6, 9, 10, 0, 58, 0),
         10,
         "前日から – 翌日へ",
         "前日から – 翌日へ"},
        {"from yesterday to midnight",
         fx::timed(cal, "e", 2026, 6, 9, 20, 0, 48, 0),
         10,
         "前日から – 0:00",
         "前日から – 0:00"},
        {"zero length at midnight", fx::timed(cal, "f", 2026, 6, 10, 0, 0, 0, 0), 10, "0:00 – 0:00", "0:00 – 0:00"},
        {"all-day in the list", fx::allDay(cal, "g", 2026, 6, 9, 3), 10, "終日", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Instant day = cal.date(2026, 6, c.day);
        EXPECT_EQ(listTimeText(c.e, day, cal), QString::fromUtf8(c.list));
        // A null agenda text leaves the agenda function uncalled, as for the all-day row.
        if (c.agenda) {
            EXPECT_EQ(agendaTimeText(c.e, day, cal), QString::fromUtf8(c.agenda));
        }
    }
}

TEST(ListTexts, NextMidnightAfterADayThatStartsAtOne)
{
    // 6 September 2026 starts at 01:00 in Santiago; its closing midnight is 00:00 on the 7th.
    ZoneGuard zone("America/Santiago");
    const AppCalendar cal(1);
    const Instant day = cal.date(2026, 9, 6);
    // The day is 23 hours long. Its start plus 24 hours would be 01:00 on the 7th, and the end at
    // 0:30 would then wrongly count as inside the day.
    const EventInfo past = fx::event("past", cal.date(2026, 9, 6, 23, 0), cal.date(2026, 9, 7, 0, 30));
    EXPECT_EQ(listTimeText(past, day, cal), QString::fromUtf8("23:00 – 翌日へ"));
    EXPECT_EQ(agendaTimeText(past, day, cal), QString::fromUtf8("23:00 – 翌日へ"));
    const EventInfo toMidnight = fx::event("to", cal.date(2026, 9, 6, 23, 0), cal.date(2026, 9, 7));
    EXPECT_EQ(listTimeText(toMidnight, day, cal), QString::fromUtf8("23:00 – 0:00"));
    EXPECT_EQ(agendaTimeText(toMidnight, day, cal), QString::fromUtf8("23:00 – 0:00"));
}

TEST(ListTexts, JumpTarget)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    const Instant start = cal.date(2026, 6, 1);
    const Instant end = cal.date(2026, 7, 1);
    // The days are in ascending order, and the expected values are indexes into this list.
    const QList<Instant> listed = {cal.date(2026, 6, 3), cal.date(2026, 6, 10), cal.date(2026, 6, 20)};
    struct Case {
        const char* name;
        std::optional<Instant> selected;
        Instant now;
        std::optional<int> index;
    };
    // The target is the first listed day on or after the wanted one, or the last if none follows:
    // 11 June gives the 20th, index 2, and so does 25 June. A selected 2 June leads to the 3rd,
    // index 0. With no selection and a present outside start to end, the result is index 0.
    const Case cases[] = {
        {"today has events", std::nullopt, cal.date(2026, 6, 10, 15, 0), 1},
        {"next day with events", std::nullopt, cal.date(2026, 6, 11, 8, 0), 2},
        {"after every listed day", std::nullopt, cal.date(2026, 6, 25), 2},
        {"selected day wins over today", cal.date(2026, 6, 2), cal.date(2026, 6, 25), 0},
        {"another month: the first day", std::nullopt, cal.date(2026, 8, 5), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jumpTarget(listed, c.selected, c.now, start, end, cal), c.index) << c.name;
    // An empty list has no index to give, even when the present lies in the range.
    EXPECT_EQ(jumpTarget({}, std::nullopt, start, start, end, cal), std::nullopt);
}
