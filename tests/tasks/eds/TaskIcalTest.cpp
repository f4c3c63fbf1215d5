/*
 * Checks the conversion between VTODO components and task values without any store: position keys,
 * dues, the text fields, completion and the comparison of two dues. Components are parsed from
 * short literal texts, held by an owning pointer and passed to TaskIcal as raw pointers. The rule
 * behind most cases is that a due is a wall time, read to the minute, whose zone is ignored.
 */
#include "tasks/eds/TaskIcal.h"

#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

#include <QList>

#include <memory>

namespace {

// Lets unique_ptr release a component through libical, which allocated it.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

std::unique_ptr<icalcomponent, ComponentFree> parse(const char* text)
{
    return std::unique_ptr<icalcomponent, ComponentFree>(icalparser_parse_string(text));
}

TEST(TaskIcalTest, PositionKeysSortByDueThenCreation)
{
    // The key is compared as text, so its numbers have a fixed width. After the leading 0 come
    // twelve digits of due seconds; the second half is the creation time plus 100000000000, here
    // 1788222600 giving 101788222600.
    EXPECT_EQ(TaskIcal::positionKey(Instant::fromSecs(1790694000), 1788222600.0),
              QStringLiteral("0001790694000-101788222600"));
    // With no due the key starts with 1, which puts the task after all those that have one.
    EXPECT_EQ(TaskIcal::positionKey(std::nullopt, 1788222600.0), QStringLiteral("1-101788222600"));
    // Without a creation date a task sorts first among those due at the same time.
    const QString none = TaskIcal::positionKey(Instant::fromSecs(1790694000), std::nullopt);
    EXPECT_EQ(none, QStringLiteral("0001790694000-037864403200"));
    // Creation at second 0 is a real date and must still sort after a missing one, whose second
    // half starts with 0 instead of 1.
    EXPECT_LT(none, TaskIcal::positionKey(Instant::fromSecs(1790694000), 0.0));
}

TEST(TaskIcalTest, DueIsAWallTimeOnTheUsersCalendar)
{
    // Tokyo is nine hours ahead of UTC, so a due converted from 15:30Z would come out as 00:30 on
    // the 30th and miss the expected 15:30.
    const ZoneGuard zone("Asia/Tokyo");
    const AppCalendar local;
    struct Case {
        const char* todo;
        std::optional<Instant> due;
        bool hasTime;
    };
    // The New York case also carries 45 seconds, which are dropped: the expected due is 15:30
    // sharp.
    const QList<Case> cases{
        {"BEGIN:VTODO\nUID:a\nDUE;VALUE=DATE:20260929\nEND:VTODO\n", local.date(2026, 9, 29), false},
        {"BEGIN:VTODO\nUID:a\nDUE:20260929T153000\nEND:VTODO\n", local.date(2026, 9, 29, 15, 30), true},
        // A zone kept with the due does not move it: it is read as the wall time it names.
        {"BEGIN:VTODO\nUID:a\nDUE:20260929T153000Z\nEND:VTODO\n", local.date(2026, 9, 29, 15, 30), true},
        {"BEGIN:VTODO\nUID:a\nDUE;TZID=America/New_York:20260929T153045\nEND:VTODO\n",
         local.date(2026, 9, 29, 15, 30),
         true},
        {"BEGIN:VTODO\nUID:a\nEND:VTODO\n", std::nullopt, false},
    };
    for (const Case& c : cases) {
        const auto todo = parse(c.todo);
        const TaskItem t = TaskIcal::item(todo.get(), QStringLiteral("l"), local);
        EXPECT_EQ(t.due, c.due) << c.todo;
        EXPECT_EQ(t.dueHasTime, c.hasTime) << c.todo;
        // The key's first digit must agree with the due: 1 exactly when there is none.
        EXPECT_EQ(t.position.startsWith(QLatin1Char('1')), !c.due);
    }
}

TEST(TaskIcalTest, ReadsTitleNotesParentAndCompletion)
{
    const auto todo = parse("BEGIN:VTODO\nUID:x@host\nSUMMARY:牛乳\nDESCRIPTION:二本\nRELATED-TO:p@host\n"
                            "CREATED:20260901T003000Z\nSTATUS:NEEDS-ACTION\nEND:VTODO\n");
    const TaskItem t = TaskIcal::item(todo.get(), QStringLiteral("l"), AppCalendar());
    EXPECT_EQ(t.id, QStringLiteral("x@host"));
    EXPECT_EQ(t.title, QStringLiteral("牛乳"));
    EXPECT_EQ(t.notes, QStringLiteral("二本"));
    EXPECT_EQ(t.parentID, QStringLiteral("p@host"));
    // Unlike a due, CREATED is read as the UTC instant it names: 2026-09-01 00:30Z is 1788222600,
    // and the key adds 100000000000.
    EXPECT_EQ(t.position, QStringLiteral("1-101788222600"));
    EXPECT_FALSE(TaskIcal::isCompleted(todo.get()));
    TaskIcal::setCompleted(todo.get(), true, Instant::fromSecs(1790000000));
    EXPECT_TRUE(TaskIcal::isCompleted(todo.get()));
    TaskIcal::setCompleted(todo.get(), false, Instant::fromSecs(1790000000));
    EXPECT_FALSE(TaskIcal::isCompleted(todo.get()));
    // Reopening has to take the COMPLETED property out as well, not only change the status.
    EXPECT_FALSE(icalcomponent_get_first_property(todo.get(), ICAL_COMPLETED_PROPERTY));

    // RELATED-TO without a RELTYPE means a parent, as in the task above; a sibling must not be
    // taken for one.
    const auto sibling = parse("BEGIN:VTODO\nUID:y\nRELATED-TO;RELTYPE=SIBLING:p\nEND:VTODO\n");
    EXPECT_FALSE(TaskIcal::item(sibling.get(), QStringLiteral("l"), AppCalendar()).parentID);
}

TEST(TaskIcalTest, SameDueIgnoresSecondsAndZones)
{
    const auto at = [](const char* text) { return std::optional(icaltime_from_string(text)); };
    EXPECT_TRUE(TaskIcal::sameDue(std::nullopt, std::nullopt));
    EXPECT_FALSE(TaskIcal::sameDue(at("20260929"), std::nullopt));
    // This is what lets an update with an unchanged due keep the stored seconds and zone.
    EXPECT_TRUE(TaskIcal::sameDue(at("20260929T153045Z"), at("20260929T153000")));
    EXPECT_FALSE(TaskIcal::sameDue(at("20260929T153000"), at("20260929T163000")));
    // A date and midnight of that date are different dues, because only one of them has a time.
    EXPECT_FALSE(TaskIcal::sameDue(at("20260929"), at("20260929T000000")));
    EXPECT_TRUE(TaskIcal::sameDue(at("20260929"), at("20260929")));
}

} // namespace
