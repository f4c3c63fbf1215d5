// The task edit form's values: what it opens with and what saving makes of them.
#include "tasks/TaskEditDraft.h"

#include <gtest/gtest.h>

TEST(TaskEditDraft, OpensAtNineAndSavesWhatTheFormShows)
{
    const AppCalendar cal;
    const Instant now = cal.date(2025, 6, 11, 10, 30);
    TaskItem undated{.id = QStringLiteral("t"), .listID = QStringLiteral("l1"), .title = QStringLiteral("報告書")};
    TaskEditDraft d = TaskEditDraft::of(undated, now, cal);
    EXPECT_FALSE(d.hasDue);
    EXPECT_FALSE(d.timeShown());
    EXPECT_EQ(d.due, cal.date(2025, 6, 11, 9, 0)) << "today at 9:00";

    // The time switch with no due day turns both on: today at the picked time, timed.
    d.setTimeShown(true);
    d.due = cal.date(2025, 6, 11, 14, 5, 37);
    TaskItem saved = d.edited(undated, cal);
    EXPECT_EQ(saved.due, cal.date(2025, 6, 11, 14, 5, 0));
    EXPECT_TRUE(saved.dueHasTime);

    // No due day keeps the time flag in the form but stores neither.
    d.hasDue = false;
    EXPECT_FALSE(d.timeShown());
    saved = d.edited(undated, cal);
    EXPECT_EQ(saved.due, std::nullopt);
    EXPECT_FALSE(saved.dueHasTime);

    // An untimed day saves as its start; titles are trimmed, empty notes removed, blank notes kept.
    TaskItem dated = undated.with({.notes = std::optional(std::optional(QStringLiteral("x"))),
                                   .due = std::optional(std::optional(cal.date(2025, 6, 9)))});
    d = TaskEditDraft::of(dated, now, cal);
    EXPECT_EQ(d.due, cal.date(2025, 6, 9, 9, 0));
    EXPECT_TRUE(d.overdue(now, cal));
    d.hasDue = false;
    EXPECT_FALSE(d.overdue(now, cal)) << "never overdue without a due day";
    d.hasDue = true;
    d.title = QStringLiteral("  報告書を出す\t");
    d.notes.clear();
    saved = d.edited(dated, cal);
    EXPECT_EQ(saved.title, QStringLiteral("報告書を出す"));
    EXPECT_EQ(saved.notes, std::nullopt);
    EXPECT_EQ(saved.due, cal.date(2025, 6, 9));
    EXPECT_EQ(saved.listID, QStringLiteral("l1"));
    d.notes = QStringLiteral("  ");
    EXPECT_EQ(d.edited(dated, cal).notes, QStringLiteral("  "));
    d.title = QStringLiteral(" \t ");
    EXPECT_FALSE(d.canSave());
}
