// The series writer over a store that refuses on command: a refused write, at any step of a plan, leaves the
// store as it was.

#include "SeriesFixture.h"

#include <gtest/gtest.h>

using namespace SeriesFixture;

TEST(SeriesWriter, ARefusalAtAnyStepLeavesTheStoreAsItWas)
{
    struct Row {
        const char* name;
        int day;
        EditSpan span;
        const char* target;
    };
    const Row rows[] = {
        {"this and following, same calendar", 5, EditSpan::FutureEvents, "home"},
        {"this and following, to another calendar", 5, EditSpan::FutureEvents, "work"},
        {"the whole series to another calendar", 1, EditSpan::FutureEvents, "work"},
        {"one occurrence to another calendar", 4, EditSpan::ThisEvent, "work"},
        {"one occurrence in place", 4, EditSpan::ThisEvent, "home"},
    };
    for (const Row& row : rows) {
        // Count the writes of the plan when nothing is refused, then refuse each one in turn.
        int total = 0;
        {
            Fixture f;
            const Located l = f.at(row.day);
            SeriesWriter(f.store).apply(
                f.planner().update(l, l.occ.info, draftOf(l, QString::fromUtf8(row.target)), row.span));
            total = f.store.writes;
        }
        ASSERT_GE(total, 1) << row.name;
        for (int refuse = 1; refuse <= total; ++refuse) {
            SCOPED_TRACE(std::string(row.name) + ", refusing write " + std::to_string(refuse));
            Fixture f;
            const auto before = f.store.held;
            f.store.refuseAt = refuse;
            const Located l = f.at(row.day);
            const SeriesPlan plan =
                f.planner().update(l, l.occ.info, draftOf(l, QString::fromUtf8(row.target)), row.span);
            EXPECT_THROW(SeriesWriter(f.store).apply(plan), StoreError);
            EXPECT_EQ(f.store.held, before);
            // What was written and put back is read again.
            EXPECT_TRUE(f.store.settled.count({plan.writes.front().calendarID, plan.writes.front().uid}));
        }
    }
}

TEST(SeriesWriter, AnUndoThatIsRefusedTooStillPassesTheFirstRefusalOn)
{
    Fixture f;
    f.store.refuseAt = 2;
    f.store.refuseFollowing = true;
    const Located l = f.at(5);
    try {
        SeriesWriter(f.store).apply(f.planner().update(l, l.occ.info, draftOf(l, QString()), EditSpan::FutureEvents));
        FAIL() << "no refusal";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("refused write 2"));
    }
}
