/*
 * Checks how calendar sets choose what is shown and how changes to a set reach the settings file.
 * The fixture writes two sets, starts a persisting model over that file and then fills both sets
 * through the model, so a test begins with no set selected and a bulk undo already pending. Tests
 * act through the model and compare two views: the model's memory, and the file as read back. The
 * selection is kept apart from the sets, in the preferences.
 */
#include "ModelFixture.h"

#include "settings/PrefKeys.h"
#include "settings/UuidText.h"

namespace {

// Keeps the order of the input, so a comparison with a stored list also checks the order of its
// calendars.
QList<CalendarRef> refs(const QList<CalInfo>& cals)
{
    QList<CalendarRef> out;
    for (const CalInfo& c : cals)
        out << c.ref;
    return out;
}

} // namespace

class AppModelSets : public ModelFixture {
public:
    void SetUp() override
    {
        m_work = QUuid::createUuid();
        m_home = QUuid::createUuid();
        AppSettings s;
        s.sets << CalendarSet{m_work, QStringLiteral("仕事"), {}, {QStringLiteral("🛒 買い物")}, {}, {}, {}};
        s.sets << CalendarSet{m_home, QStringLiteral("家"), {}, {}, {}, {}, {}};
        writeSettings(s);
        m_model = makeModel(std::nullopt, true);
        // start must come before google() is used: a model that was only constructed lists no
        // calendars, and the first set would be filled with nothing.
        m_model->start(false);
        // Both sets show the calendars of one account each.
        m_model->setCalendars(google(), true, m_work, QStringLiteral("Google"));
        // This later call replaces the undo of the first, so the pending undo belongs to m_home
        // and would bring back its empty list.
        m_model->setCalendars({cal(*m_model, "c5")}, true, m_home, QStringLiteral("iCloud"));
    }

    QList<CalInfo> google() const
    {
        QList<CalInfo> out;
        for (const CalInfo& c : m_model->calendars()) {
            if (c.ref.source == QStringLiteral("Google"))
                out << c;
        }
        return out;
    }
    // Reads the file again at each call, so what a test sees here has really been written. A
    // missing id is reported with ADD_FAILURE, since the ASSERT macros cannot be used in a
    // function that returns a value; the test then goes on with an empty set.
    CalendarSet stored(const QUuid& id) const
    {
        for (const CalendarSet& s : readSettings().sets) {
            if (s.id == id)
                return s;
        }
        ADD_FAILURE() << "no stored set";
        return {};
    }

    QUuid m_work;
    QUuid m_home;
    std::unique_ptr<AppModel> m_model;
};

TEST_F(AppModelSets, SelectedSetDecidesTheVisibleCalendarsAndEvents)
{
    m_model->selectSet(2);
    EXPECT_EQ(m_model->visibleCalendarIDs(), QSet<QString>{"c5"});
    EXPECT_TRUE(m_model->isVisible(cal(*m_model, "c5")));
    EXPECT_FALSE(m_model->isVisible(cal(*m_model, "c1")));
    for (const EventInfo& e : m_model->events())
        EXPECT_EQ(e.calendarID, "c5");
    EXPECT_EQ(m_prefs.string(PrefKeys::selectedSetID), UuidText::write(m_home));

    m_model->selectSet(0);
    EXPECT_FALSE(m_model->selectedSetID().has_value());
    EXPECT_EQ(m_model->visibleCalendarIDs().size(), 5);
    EXPECT_FALSE(m_prefs.contains(PrefKeys::selectedSetID));
}

TEST_F(AppModelSets, SelectByIndex)
{
    struct Case {
        int index;
        std::optional<int> expectedSet; // position in sets; none = all calendars
    };
    // The index is one more than the position in sets: 1 gives position 0 and 2 gives position 1,
    // while 0 means no set. With two sets, 3 is the first index past the end, so position 1 stays
    // selected from the call before.
    const Case cases[] = {{1, 0}, {2, 1}, {0, std::nullopt}, {3, 1}, {-1, 1}, {9, 1}};
    // Out-of-range indexes leave the previous choice (here always the second set) alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        m_model->selectSet(2);
        m_model->selectSet(c.index);
        const std::optional<QUuid> want =
            c.expectedSet ? std::optional<QUuid>(m_model->sets().at(*c.expectedSet).id) : std::nullopt;
        EXPECT_EQ(m_model->selectedSetID(), want);
    }
}

TEST_F(AppModelSets, SelectingTheSameSetAgainReloadsButKeepsTheBulkUndo)
{
    m_model->selectSet(1);
    // Without a set id the change goes to the selected set, here m_work.
    m_model->setCalendars(google(), false, std::nullopt, QStringLiteral("Google"));
    ASSERT_TRUE(m_model->bulkUndo().has_value());
    SignalCount selection(m_model.get(), &AppModel::selectedSetIDChanged);
    m_model->selectSet(1);
    EXPECT_TRUE(m_model->bulkUndo().has_value());
    EXPECT_EQ(selection.count(), 0);
    m_model->selectSet(2);
    EXPECT_FALSE(m_model->bulkUndo().has_value()) << "another set drops the undo";
}

TEST_F(AppModelSets, AddSetTakesTheVisibleCalendarsAndSelectsIt)
{
    // addSet is given no calendars; it copies those visible now, so selecting m_home first makes
    // the expected list c5 alone.
    m_model->selectSet(2);
    const QUuid id = m_model->addSet(QStringLiteral(" 新しいセット "),
                                     std::nullopt,
                                     QStringLiteral("買い物"),
                                     {QStringLiteral("買い物")},
                                     std::nullopt);
    EXPECT_EQ(m_model->selectedSetID(), id);
    const CalendarSet set = stored(id);
    EXPECT_EQ(set.name, QStringLiteral(" 新しいセット ")) << "names are not trimmed on creation";
    EXPECT_EQ(set.calendars, refs({cal(*m_model, "c5")}));
    EXPECT_EQ(set.defaultTaskList, QStringLiteral("買い物"));
    EXPECT_EQ(readSettings().sets.size(), 3);
    EXPECT_EQ(readSettings().sets.last().id, id) << "appended";
}

TEST_F(AppModelSets, RenameTrimsSpacesButNotLineBreaks)
{
    struct Case {
        QString name;
        QString expected;
    };
    // Ordinary, ideographic and no-break spaces and tabs go from both ends, while inner spaces
    // stay. A trailing line break is kept and shields the space before it. A name with nothing
    // left after trimming is ignored, so the old name remains.
    const Case cases[] = {
        {QStringLiteral("案件"), QStringLiteral("案件")},
        {QStringLiteral("  案件 "), QStringLiteral("案件")},
        {QStringLiteral("\u3000案件\u3000"), QStringLiteral("案件")},
        {QStringLiteral("\t案件\u00A0"), QStringLiteral("案件")},
        {QStringLiteral("案 件"), QStringLiteral("案 件")},
        {QStringLiteral("案件 \n"), QStringLiteral("案件 \n")},
        {QStringLiteral("   "), QStringLiteral("仕事")},
        {QStringLiteral("\u3000\t"), QStringLiteral("仕事")},
        {QString(), QStringLiteral("仕事")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Puts the name back first, so that a refused name shows as 仕事 and not as the result of
        // the round before.
        m_model->renameSet(m_work, QStringLiteral("仕事"));
        m_model->renameSet(m_work, c.name);
        EXPECT_EQ(stored(m_work).name, c.expected);
        EXPECT_EQ(m_model->sets().at(0).name, c.expected);
    }
}

TEST_F(AppModelSets, DeleteClearsTheSelectionOnlyOfTheDeletedSet)
{
    m_model->selectSet(1);
    m_model->deleteSet(m_home);
    EXPECT_EQ(m_model->selectedSetID(), m_work);
    m_model->deleteSet(m_work);
    EXPECT_FALSE(m_model->selectedSetID().has_value());
    EXPECT_TRUE(readSettings().sets.isEmpty());
    EXPECT_EQ(m_model->visibleCalendarIDs().size(), 5);
}

TEST_F(AppModelSets, DeleteOfTheSelectedSetDeselectsEvenWhenTheFileRefuses)
{
    m_model->selectSet(1);
    // An empty file counts as damaged and blocks saving, so the deletion cannot be written; the
    // selection is dropped all the same, while both sets stay in memory.
    writeRaw(QByteArray());
    m_model->deleteSet(m_work);
    EXPECT_FALSE(m_model->selectedSetID().has_value());
    EXPECT_EQ(m_model->sets().size(), 2) << "the settings stay as last read";
}

TEST_F(AppModelSets, BulkChangeUndoesInOneStep)
{
    const QList<CalendarRef> before = stored(m_work).calendars;
    // Takes the first two Google calendars out of m_work; SetUp stored them in this same order, so
    // the rest is before.mid(2).
    m_model->setCalendars(google().mid(0, 2), false, m_work, QStringLiteral("Google"));
    EXPECT_EQ(stored(m_work).calendars, before.mid(2));
    ASSERT_TRUE(m_model->bulkUndo().has_value());
    EXPECT_EQ(*m_model->bulkUndo(), (AppModel::BulkUndo{m_work, QStringLiteral("Google"), before}));

    m_model->undoBulk();
    EXPECT_EQ(stored(m_work).calendars, before);
    EXPECT_FALSE(m_model->bulkUndo().has_value());
    m_model->undoBulk(); // nothing pending: nothing happens
    EXPECT_EQ(stored(m_work).calendars, before);
}

TEST_F(AppModelSets, BulkAddOfPresentCalendarsStillReplacesTheUndo)
{
    // c5 is already in m_home, so the list does not change, but the record now holds [c5]. Had the
    // one from SetUp survived, undoBulk would have emptied the set.
    m_model->setCalendars({cal(*m_model, "c5")}, true, m_home, QStringLiteral("すべてのカレンダー"));
    ASSERT_TRUE(m_model->bulkUndo().has_value());
    EXPECT_EQ(m_model->bulkUndo()->scope, QStringLiteral("すべてのカレンダー"));
    EXPECT_EQ(m_model->bulkUndo()->setID, m_home);
    m_model->undoBulk();
    EXPECT_EQ(stored(m_home).calendars, refs({cal(*m_model, "c5")}));
}

TEST_F(AppModelSets, BulkAddAppendsInTheGivenOrder)
{
    // m_home already holds c5, so that entry keeps its first place and is not added twice; c2 and
    // c1 follow in the order given: c5, c2, c1.
    m_model->setCalendars(
        {cal(*m_model, "c2"), cal(*m_model, "c5"), cal(*m_model, "c1")}, true, m_home, QStringLiteral("x"));
    EXPECT_EQ(stored(m_home).calendars, refs({cal(*m_model, "c5"), cal(*m_model, "c2"), cal(*m_model, "c1")}));
}

TEST_F(AppModelSets, ToggleDropsThePendingBulkUndo)
{
    m_model->setCalendars(google(), false, m_work, QStringLiteral("Google"));
    ASSERT_TRUE(m_model->bulkUndo().has_value());
    m_model->toggle(cal(*m_model, "c5"), m_work);
    EXPECT_FALSE(m_model->bulkUndo().has_value());
    EXPECT_EQ(stored(m_work).calendars, refs({cal(*m_model, "c5")}));
    m_model->toggle(cal(*m_model, "c5"), m_work);
    EXPECT_TRUE(stored(m_work).calendars.isEmpty());
}

TEST_F(AppModelSets, OperationsWithoutASetDoNothing)
{
    const AppSettings before = readSettings();
    // SetUp selects no set but leaves an undo pending, so equality here means that the old record
    // is kept, not that there is none.
    const std::optional<AppModel::BulkUndo> undo = m_model->bulkUndo();
    m_model->toggle(cal(*m_model, "c1"));
    m_model->setCalendars(google(), false, std::nullopt, QStringLiteral("Google"));
    m_model->toggleTaskList(QStringLiteral("買い物"));
    EXPECT_EQ(readSettings(), before);
    EXPECT_EQ(m_model->bulkUndo(), undo);
}

TEST_F(AppModelSets, UnknownSetIdWritesNothing)
{
    const AppSettings before = readSettings();
    const std::optional<AppModel::BulkUndo> undo = m_model->bulkUndo();
    const QUuid gone = QUuid::createUuid();
    m_model->setCalendars(google(), false, gone, QStringLiteral("Google"));
    EXPECT_EQ(m_model->bulkUndo(), undo) << "no such set in memory: the earlier undo stays";
    m_model->renameSet(gone, QStringLiteral("x"));
    m_model->setSetDefaults(gone, std::nullopt, QStringLiteral("x"));
    EXPECT_EQ(readSettings(), before);
}

TEST_F(AppModelSets, TaskListsCompareByTheirListKey)
{
    // m_work stores its list with an emoji in front; the plain title still matches because both
    // give one key.
    m_model->selectSet(1);
    EXPECT_TRUE(m_model->showsTaskList(QStringLiteral("買い物")));
    EXPECT_FALSE(m_model->showsTaskList(QStringLiteral("宿題")));
    EXPECT_FALSE(m_model->showsTaskList(QStringLiteral("買い物"), m_model->sets().at(1))) << "the given set decides";
    // Keeps those given titles that the selected set shows, spelled as they were given: only the
    // second matches, and its trailing space stays.
    const AppModel::NewSetLists lists =
        m_model->taskListsForNewSet({QStringLiteral("宿題"), QStringLiteral("買い物 "), QStringLiteral("仕事")});
    EXPECT_EQ(lists.taskLists, QStringList{QStringLiteral("買い物 ")});
    EXPECT_FALSE(lists.reminderLists.has_value());

    // The decorated stored title and the plain one name one list: toggling removes the stored one.
    m_model->toggleTaskList(QStringLiteral("買い物"));
    EXPECT_TRUE(stored(m_work).taskLists.isEmpty());
    m_model->toggleTaskList(QStringLiteral("宿題"), m_work);
    EXPECT_EQ(stored(m_work).taskLists, QStringList{QStringLiteral("宿題")});

    m_model->selectSet(0);
    EXPECT_TRUE(m_model->showsTaskList(QStringLiteral("何でも"))) << "all calendars show every list";
    EXPECT_EQ(m_model->taskListsForNewSet({QStringLiteral("a"), QStringLiteral("b")}).taskLists,
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(AppModelSets, SetDefaultsAreStoredTogether)
{
    const CalendarRef target = cal(*m_model, "c5").ref;
    m_model->setSetDefaults(m_home, target, QStringLiteral("買い物"));
    EXPECT_EQ(stored(m_home).defaultCalendar, target);
    EXPECT_EQ(stored(m_home).defaultTaskList, QStringLiteral("買い物"));
    m_model->setSetDefaults(m_home, std::nullopt, std::nullopt);
    EXPECT_FALSE(stored(m_home).defaultCalendar.has_value());
    EXPECT_FALSE(stored(m_home).defaultTaskList.has_value());
}

TEST_F(AppModelSets, ASetOfCalendarsThisComputerLacksShowsNothing)
{
    m_model->commitSettings([](AppSettings& s) {
        // No calendar of the model has this reference. The set still counts as a choice, so
        // nothing matching means nothing shown, not a fallback to all calendars.
        s.sets[1].calendars = {CalendarRef{QStringLiteral("Exchange"), QStringLiteral("会議室")}};
    });
    m_model->selectSet(2);
    EXPECT_TRUE(m_model->visibleCalendarIDs().isEmpty());
    EXPECT_TRUE(m_model->events().isEmpty());
}
