// Where a dragged task chip goes: nothing on its own day, the dropped-on day elsewhere.
#include "tasks/TaskDrop.h"

#include <gtest/gtest.h>

// An empty result means there is nothing to write. Otherwise the result is the start of the day
// dropped on, whatever the hour of the drop: 12 June 7:00 gives the start of 12 June.
TEST(TaskDrop, OwnDayWritesNothingAndOtherDaysTakeTheirStart)
{
    const AppCalendar cal;
    // Makes 11 June today. A task due on the 9th is overdue and counts as lying on today, so
    // dropping it on the 11th changes nothing, while the 12th gives it a new day.
    const Instant now = cal.date(2025, 6, 11, 10, 0);
    // A negative hour makes an untimed task due at the start of the day; any other hour makes a
    // timed one.
    const auto due = [&](int day, int hour = -1) {
        TaskItem t;
        t.id = QStringLiteral("t");
        t.due = hour < 0 ? cal.date(2025, 6, day) : cal.date(2025, 6, day, hour, 0);
        t.dueHasTime = hour >= 0;
        return t;
    };
    // Has no due date and is treated as lying on today, so only another day gives it one.
    TaskItem undated;
    struct Case {
        const char* what;
        TaskItem task;
        std::optional<Instant> dropped;
        std::optional<Instant> expected;
    };
    const Case cases[] = {
        {"own day", due(13), cal.date(2025, 6, 13, 18, 0), std::nullopt},
        {"overdue on today", due(9), cal.date(2025, 6, 11), std::nullopt},
        {"overdue on tomorrow", due(9), cal.date(2025, 6, 12, 7, 0), cal.date(2025, 6, 12)},
        {"two days later", due(13), cal.date(2025, 6, 15, 12, 0), cal.date(2025, 6, 15)},
        {"timed, own day", due(11, 15), cal.date(2025, 6, 11), std::nullopt},
        {"undated on today", undated, cal.date(2025, 6, 11), std::nullopt},
        {"undated on the day after", undated, cal.date(2025, 6, 12), cal.date(2025, 6, 12)},
        {"outside every day", due(13), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TaskDrop::newDue(c.task, c.dropped, now, cal), c.expected) << c.what;
}
