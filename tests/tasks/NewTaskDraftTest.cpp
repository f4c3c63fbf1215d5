// The new-task sheet's state: what may be saved and the due value stored.
#include "tasks/NewTaskDraft.h"

#include <gtest/gtest.h>

TEST(NewTaskDraft, TitlesListsAndDueValues)
{
    const AppCalendar cal;
    const Instant now = cal.date(2025, 6, 11, 10, 0);
    NewTaskDraft d = NewTaskDraft::startingOn(now, cal);
    d.listID = QStringLiteral("l1");
    for (const char* blank : {"", "   ", "\u3000\u3000", "\t \u3000"}) {
        d.title = QString::fromUtf8(blank);
        EXPECT_FALSE(d.canSave()) << blank;
    }
    d.title = QStringLiteral("\u3000 見積書を送る\t");
    EXPECT_TRUE(d.canSave());
    EXPECT_EQ(NewTaskDraft::trimmedTitle(d.title), QStringLiteral("見積書を送る"));
    EXPECT_EQ(NewTaskDraft::trimmedTitle(QStringLiteral("a\n")), QStringLiteral("a\n")) << "line breaks stay";
    d.listID.clear();
    EXPECT_FALSE(d.canSave()) << "no list chosen";

    EXPECT_EQ(d.dueValue(cal), std::nullopt);
    EXPECT_EQ(d.chosenDay(now, cal), -1);

    // "明日" with 14:05, then "明日" without a time.
    d.setDue(1, now, cal);
    d.pickTime(14, 5, now, cal);
    EXPECT_EQ(d.dueValue(cal), cal.date(2025, 6, 12, 14, 5, 0));
    EXPECT_EQ(d.chosenDay(now, cal), 1);
    d.setTimed(false, now, cal);
    EXPECT_EQ(d.dueValue(cal), cal.date(2025, 6, 12));

    // "なし" keeps the time switch, which comes back with a day; with no day it reads as untimed.
    d.setTimed(true, now, cal);
    d.hasDue = false;
    EXPECT_FALSE(d.withTime());
    EXPECT_EQ(d.dueValue(cal), std::nullopt);
    d.pickDay(cal.date(2025, 6, 11, 18, 0), cal);
    EXPECT_EQ(d.chosenDay(now, cal), 0) << "a picked date that is today shows as 今日";
    EXPECT_EQ(d.dueValue(cal), cal.date(2025, 6, 11, 14, 5));

    // The time switch with no day chooses today.
    NewTaskDraft e = NewTaskDraft::startingOn(now, cal);
    e.setTimed(true, now, cal);
    EXPECT_EQ(e.chosenDay(now, cal), 0);
    EXPECT_EQ(e.dueValue(cal), cal.date(2025, 6, 11, 9, 0));
    d.pickDay(cal.date(2025, 6, 20), cal);
    EXPECT_EQ(d.chosenDay(now, cal), std::nullopt);
}
