// What an edit writes, planned without a store and then read back as the mirror reads it.

#include "SeriesFixture.h"

#include <gtest/gtest.h>

using namespace SeriesFixture;

namespace {

const QString kHome = QStringLiteral("home");
const QString kWork = QStringLiteral("work");

// Expected lists in the form june() gives: day without padding, time, title.
QStringList days(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* s : list)
        out << QString::fromUtf8(s);
    return out;
}

// Returns the value from the first component that has the property, or an empty string if none
// has. For RRULE that is the series' main component, since the moved occurrence carries no rule.
QString propertyOf(const std::vector<Ical>& comps, icalproperty_kind kind)
{
    for (const Ical& c : comps) {
        if (icalproperty* p = icalcomponent_get_first_property(c.get(), kind))
            return text(icalproperty_get_value_as_string(p));
    }
    return {};
}

} // namespace

// Cuts at the fifth of ten. The 1st to the 4th use up four of the count, the moved 3rd included,
// so the tail gets 6. That covers the 5th to the 10th, because the removed 8th still counts
// towards COUNT.
TEST(SeriesPlanner, ThisAndFollowingCutsTheSeriesAndCarriesTheRestOn)
{
    Fixture f;
    const Located l = f.at(5);
    // The draft names no calendar, and the edit stays in the one that the series is in.
    const SeriesPlan plan = f.planner().update(l, l.occ.info, draftOf(l, QString()), EditSpan::FutureEvents);
    // The tail goes in first, so that a refused cut of the head can take it out again.
    ASSERT_EQ(plan.writes.size(), 2u);
    EXPECT_EQ(plan.writes[0].uid, QStringLiteral("new-1@test"));
    // Nothing was stored under the new UID before this write, so it creates.
    EXPECT_TRUE(plan.writes[0].before.empty());
    EXPECT_EQ(plan.writes[1].uid, QStringLiteral("series@test"));
    // The tail counts what the head no longer gives; the head ends by date just before the occurrence.
    EXPECT_EQ(propertyOf(plan.writes[0].after, ICAL_RRULE_PROPERTY), QStringLiteral("FREQ=DAILY;COUNT=6"));
    // 10:00 in Tokyo is 01:00Z, so 00:59:59Z is one second before the occurrence at which the
    // series is cut.
    EXPECT_EQ(propertyOf(plan.writes[1].after, ICAL_RRULE_PROPERTY),
              QStringLiteral("FREQ=DAILY;UNTIL=20260605T005959Z"));
    // Tells the caller where the edited occurrence is found afterwards: in the tail, under its new
    // UID and at its new start of 10:30.
    EXPECT_EQ(plan.readUid, QStringLiteral("new-1@test"));
    EXPECT_EQ(plan.readStart, f.cal.date(2026, 6, 5, 10, 30));

    SeriesWriter(f.store).apply(plan);
    // The moved occurrence stays with the head, the removed one stays removed in the tail.
    EXPECT_EQ(june(f.store, kHome, f.cal),
              days({"1 10:00 Daily",
                    "2 10:00 Daily",
                    "3 15:00 Moved",
                    "4 10:00 Daily",
                    "5 10:30 Changed",
                    "6 10:30 Changed",
                    "7 10:30 Changed",
                    "9 10:30 Changed",
                    "10 10:30 Changed"}));
}

// Each row edits one occurrence with the other calendar in the draft, then checks both calendars,
// so an occurrence that is lost or present twice shows up on one side.
TEST(SeriesPlanner, MovesBetweenCalendarsCreateThereAndRemoveHere)
{
    struct Row {
        const char* name;
        int day;
        EditSpan span;
        QStringList home;
        QStringList work;
    };
    // Editing the first occurrence with FutureEvents takes the whole series, so nothing is left at
    // home. The moved 3rd goes along but keeps its own time and title. From the 9th, two
    // occurrences leave; with ThisEvent, just the 4th does.
    const Row rows[] = {
        {"the whole series from its first occurrence",
         1,
         EditSpan::FutureEvents,
         {},
         days({"1 10:30 Changed",
               "2 10:30 Changed",
               "3 15:00 Moved",
               "4 10:30 Changed",
               "5 10:30 Changed",
               "6 10:30 Changed",
               "7 10:30 Changed",
               "9 10:30 Changed",
               "10 10:30 Changed"})},
        {"the following occurrences",
         9,
         EditSpan::FutureEvents,
         days({"1 10:00 Daily",
               "2 10:00 Daily",
               "3 15:00 Moved",
               "4 10:00 Daily",
               "5 10:00 Daily",
               "6 10:00 Daily",
               "7 10:00 Daily"}),
         days({"9 10:30 Changed", "10 10:30 Changed"})},
        {"one occurrence, which leaves the series",
         4,
         EditSpan::ThisEvent,
         days({"1 10:00 Daily",
               "2 10:00 Daily",
               "3 15:00 Moved",
               "5 10:00 Daily",
               "6 10:00 Daily",
               "7 10:00 Daily",
               "9 10:00 Daily",
               "10 10:00 Daily"}),
         days({"4 10:30 Changed"})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new fixture for each row, since applying a plan changes the store.
        Fixture f;
        const Located l = f.at(row.day);
        const SeriesPlan plan = f.planner().update(l, l.occ.info, draftOf(l, kWork), row.span);
        ASSERT_FALSE(plan.writes.empty());
        // The create in the target calendar comes first, so if it is refused nothing has been
        // taken from home yet.
        EXPECT_EQ(plan.writes.front().calendarID, kWork);
        EXPECT_TRUE(plan.writes.front().before.empty());
        SeriesWriter(f.store).apply(plan);
        EXPECT_EQ(june(f.store, kHome, f.cal), row.home);
        EXPECT_EQ(june(f.store, kWork, f.cal), row.work);
        EXPECT_EQ(plan.readCalendarID, kWork);
    }
}

// Removes, checks what remains, then restores. What a restore needs travels in the DeletedEvent,
// which remove() fills in while planning, before any write is applied.
TEST(SeriesPlanner, RemovalsKeepWhatTheirRestoreNeeds)
{
    // This and following from a later occurrence: the series remains, and its rules come back on restore.
    {
        Fixture f;
        const Located l = f.at(6);
        DeletedEvent deleted(l.occ.info, EditSpan::FutureEvents);
        SeriesWriter(f.store).apply(f.planner().remove(l, EditSpan::FutureEvents, deleted));
        EXPECT_TRUE(deleted.seriesRemains);
        // Asserted because the next line dereferences it.
        ASSERT_TRUE(deleted.rules);
        // The rule as it was before the cut, with its COUNT of 10, and not the shortened rule that
        // the store holds by now.
        EXPECT_EQ(*deleted.rules, QStringList{QStringLiteral("FREQ=DAILY;COUNT=10")});
        EXPECT_EQ(june(f.store, kHome, f.cal),
                  days({"1 10:00 Daily", "2 10:00 Daily", "3 15:00 Moved", "4 10:00 Daily", "5 10:00 Daily"}));

        // Read back from the store, because `l` still refers to the series as it was before the
        // cut.
        const auto cut = IcsSeries::read(QStringLiteral("BEGIN:VCALENDAR\n") +
                                             f.store.held.at({kHome, QStringLiteral("series@test")}).join(QString()) +
                                             QStringLiteral("END:VCALENDAR\n"),
                                         kHome,
                                         f.cal);
        // Only the rules are handed back. The exclusion of the 8th must therefore have stayed in
        // the shortened series, although it lies after the cut.
        SeriesWriter(f.store).apply(
            f.planner().restoreRules(kHome, *cut.value(QStringLiteral("series@test")), *deleted.rules));
        // The removed occurrence of the 8th stays removed.
        EXPECT_EQ(june(f.store, kHome, f.cal),
                  days({"1 10:00 Daily",
                        "2 10:00 Daily",
                        "3 15:00 Moved",
                        "4 10:00 Daily",
                        "5 10:00 Daily",
                        "6 10:00 Daily",
                        "7 10:00 Daily",
                        "9 10:00 Daily",
                        "10 10:00 Daily"}));
    }
    // From the first occurrence the whole series goes; the restore writes it anew as it was: its removed
    // occurrences stay removed and its moved one stays moved.
    {
        Fixture f;
        const Located l = f.at(1);
        DeletedEvent deleted(l.occ.info, EditSpan::FutureEvents);
        const SeriesPlan plan = f.planner().remove(l, EditSpan::FutureEvents, deleted);
        // One write with nothing after it: the series is deleted outright instead of being cut to
        // an empty head.
        ASSERT_EQ(plan.writes.size(), 1u);
        EXPECT_TRUE(plan.writes[0].after.empty());
        SeriesWriter(f.store).apply(plan);
        EXPECT_FALSE(deleted.seriesRemains);
        EXPECT_TRUE(june(f.store, kHome, f.cal).isEmpty());
        // By now the store gives no occurrence, so the exclusion of the 8th and the moved 3rd can
        // come only from `deleted`.
        SeriesWriter(f.store).apply(f.planner().restoreNew(deleted, kHome));
        EXPECT_EQ(june(f.store, kHome, f.cal),
                  days({"1 10:00 Daily",
                        "2 10:00 Daily",
                        "3 15:00 Moved",
                        "4 10:00 Daily",
                        "5 10:00 Daily",
                        "6 10:00 Daily",
                        "7 10:00 Daily",
                        "9 10:00 Daily",
                        "10 10:00 Daily"}));
    }
}
