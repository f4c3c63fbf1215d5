/*
 * Checks the plain text made for one day: a date line, then all-day events, then the others by
 * start time. An event counts when it overlaps the day, whose end is exclusive.
 */
#include "editing/DayText.h"

#include "core/AppCalendar.h"

#include <gtest/gtest.h>

namespace {

// A null place leaves the location unset, while "" sets an empty one; neither may produce brackets
// in the text.
EventInfo event(const char* title, Instant start, Instant end, bool allDay = false, const char* place = nullptr)
{
    EventInfo e;
    e.eventID = QString::fromUtf8(title) + QStringLiteral("-id");
    e.title = QString::fromUtf8(title);
    e.start = start;
    e.end = end;
    e.isAllDay = allDay;
    if (place)
        e.location = QString::fromUtf8(place);
    return e;
}

} // namespace

TEST(DayText, ListsTheDaysEventsAllDayFirst)
{
    const AppCalendar c;
    const Instant day = c.date(2026, 9, 29);
    const Instant next = c.date(2026, 9, 30);
    const QList<EventInfo> events{
        event("打ち合わせ", c.date(2026, 9, 29, 13), c.date(2026, 9, 29, 14, 30), false, "会議室"),
        event("", c.date(2026, 9, 28, 21), c.date(2026, 9, 29, 9)),
        event("研修", day, next, true),
        event("前の日", c.date(2026, 9, 28, 8), c.date(2026, 9, 28, 9)),
        event("空の場所", c.date(2026, 9, 29, 23), next, false, ""),
        event("夜勤", c.date(2026, 9, 29, 22), c.date(2026, 9, 30, 2)),
    };
    // The shift from 22:00 to 2:00 is marked as running into the next day, but an event ending
    // exactly at midnight shows 0:00. The one that ended on the 28th is left out.
    EXPECT_EQ(
        DayText::make(day, next, events),
        QStringLiteral("09/29（火）\n終日　研修\n前日から〜9:00　（名称未設定）\n13:00〜14:30　打ち合わせ（会議室）\n"
                       "22:00〜翌日へ　夜勤\n23:00〜0:00　空の場所"));
    // Events that end at this day's midnight do not appear on it, so only the night shift is left.
    EXPECT_EQ(DayText::make(next, c.date(2026, 10, 1), events), QStringLiteral("09/30（水）\n前日から〜2:00　夜勤"));
    EXPECT_EQ(DayText::make(c.date(2026, 10, 1), c.date(2026, 10, 2), events), QStringLiteral("10/01（木）\n予定なし"));
}
