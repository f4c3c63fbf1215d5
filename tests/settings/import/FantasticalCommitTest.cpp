/*
 * Checks how calendar sets read from another calendar application are put into AppSettings.
 * FantasticalCommit::apply goes through items of a name, calendars and a choice, changes the
 * settings in place and returns how many items it took over. The choice matters only when a set of
 * that name is already there; otherwise the set is simply added. The remaining tests cover the
 * numbering of names and the stored form of the choices.
 */
#include "settings/import/FantasticalCommit.h"

#include <gtest/gtest.h>

namespace {

using Choice = FantasticalConflictChoice;

// Each call makes a new random id, so two sets of one name are still different sets.
CalendarSet existing(const char* name)
{
    CalendarSet s;
    s.id = QUuid::createUuid();
    s.name = QString::fromUtf8(name);
    return s;
}

QStringList names(const AppSettings& s)
{
    QStringList out;
    for (const CalendarSet& set : s.sets)
        out << set.name;
    return out;
}

} // namespace

TEST(FantasticalCommit, NamesConflictsAndCounts)
{
    const CalendarRef a{QStringLiteral("iCloud"), QStringLiteral("A")};
    // With "仕事" and "仕事 2" taken, the new set becomes "仕事 3". Of two items named "A" the second
    // conflicts with the first, just added, and becomes "A 2", so names must be checked against
    // the growing list. "Work" does not conflict with "work", so its Skip has no effect; in the
    // last case Skip drops "A" but not "B", which leaves a count of 2.
    const struct {
        const char* what;
        QList<const char*> before;
        QList<FantasticalCommit::Item> items;
        QStringList after;
        int count;
    } cases[] = {
        {"renamed past the taken numbers",
         {"仕事", "仕事 2"},
         {{QString::fromUtf8("仕事"), {a}, Choice::AddRenamed}},
         {QString::fromUtf8("仕事"), QString::fromUtf8("仕事 2"), QString::fromUtf8("仕事 3")},
         1},
        {"two of one name",
         {},
         {{QStringLiteral("A"), {}, Choice::AddRenamed}, {QStringLiteral("A"), {}, Choice::AddRenamed}},
         {QStringLiteral("A"), QStringLiteral("A 2")},
         2},
        {"case counts",
         {"work"},
         {{QStringLiteral("Work"), {}, Choice::Skip}},
         {QStringLiteral("work"), QStringLiteral("Work")},
         1},
        {"skip only a conflict",
         {"A"},
         {{QStringLiteral("A"), {}, Choice::Skip},
          {QStringLiteral("B"), {}, Choice::Skip},
          {QStringLiteral("C"), {}, Choice::AddRenamed}},
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
         2},
    };
    for (const auto& c : cases) {
        AppSettings s;
        for (const char* n : c.before)
            s.sets << existing(n);
        EXPECT_EQ(FantasticalCommit::apply(s, c.items), c.count) << c.what;
        EXPECT_EQ(names(s), c.after) << c.what;
        EXPECT_TRUE(s.seeded) << c.what;
    }
}

TEST(FantasticalCommit, ReplaceKeepsEverythingButTheCalendars)
{
    AppSettings s;
    CalendarSet set = existing("仕事");
    set.calendars = {{QStringLiteral("Google"), QStringLiteral("old")}};
    set.taskLists = {QStringLiteral("買い物")};
    set.defaultCalendar = CalendarRef{QStringLiteral("Google"), QStringLiteral("old")};
    set.defaultTaskList = QStringLiteral("買い物");
    s.sets << set;
    const QList<CalendarRef> fresh{{QStringLiteral("iCloud"), QStringLiteral("new")}};
    EXPECT_EQ(FantasticalCommit::apply(s, {{QString::fromUtf8("仕事"), fresh, Choice::Replace}}), 1);
    ASSERT_EQ(s.sets.size(), 1);
    // The expected set is a copy of the old one with new calendars, so id, task lists and both
    // defaults must survive. The default calendar stays "old" although it is no longer among the
    // calendars.
    CalendarSet expected = set;
    expected.calendars = fresh;
    EXPECT_EQ(s.sets.first(), expected);
}

TEST(FantasticalCommit, UniqueNamesNeverReturnTheNameItself)
{
    // Numbering starts at 2 even when the plain name is free, so a caller has to find out first
    // whether there is a conflict.
    EXPECT_EQ(FantasticalCommit::uniqueSetName(QStringLiteral("A"), {}), QStringLiteral("A 2"));
    EXPECT_EQ(FantasticalCommit::uniqueSetName(QStringLiteral("A"), {QStringLiteral("A 2"), QStringLiteral("A 3")}),
              QStringLiteral("A 4"));
}

TEST(FantasticalCommit, ChoicesByRawValue)
{
    for (Choice c : FantasticalConflictChoices::allCases())
        EXPECT_EQ(FantasticalConflictChoices::fromRaw(FantasticalConflictChoices::rawValue(c)), c);
    EXPECT_EQ(FantasticalConflictChoices::rawValue(Choice::AddRenamed), QStringLiteral("addRenamed"));
    // Raw values are matched exactly, so a capital letter is enough to make the text unknown.
    EXPECT_EQ(FantasticalConflictChoices::fromRaw(QStringLiteral("Replace")), std::nullopt);
    EXPECT_EQ(FantasticalConflictChoices::label(Choice::Skip), QString::fromUtf8("読み込まない"));
}
