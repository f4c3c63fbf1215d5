/*
 * Drives the calendar checklist and its two sheets against a real model filled with demo data.
 * Clicks, drops and list moves go in through the widgets, and the results are mostly read back
 * from the model, so the tests cover the wiring between them as well as the looks. Widget updates
 * that follow a model change may need a turn of the event loop, which is why processEvents stands
 * between an action and the checks on buttons.
 */
#include "shell/widgets/CalendarChecklist.h"
#include "shell/widgets/CalendarOrderSheet.h"
#include "shell/widgets/ChecklistZone.h"
#include "shell/widgets/VisibleCalendarsSheet.h"

#include "events/DemoSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Gives each test a fresh model with one selected set, and a checklist whose callbacks act on that
// set. Members are destroyed in reverse order of declaration, so the list goes before the model it
// refers to, and the model before its preferences and directory. Keep that order when adding
// members.
class Checklist : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is the demo source's own now(), so the tests don't depend on the day they run.
        m_model = std::make_unique<AppModel>(
            m_demo,
            m_dir.filePath(QStringLiteral("sets.json")),
            [] { return DemoSource::now(); },
            false,
            false,
            &m_prefs);
        m_model->start(false);
        m_model->addSet(QStringLiteral("仕事用"), std::nullopt, std::nullopt, {}, std::nullopt);
        // The set has to be selected before the tests start: setCalendars() dereferences
        // selectedSet(), and the ticks are read from and written to the selection.
        m_model->setSelectedSetID(m_model->sets().first().id);
        // The callbacks capture a plain pointer by value. It stays valid because the model
        // outlives the list that holds them.
        AppModel* model = m_model.get();
        CalendarChecklist::Options options;
        options.isOn = [model](const CalInfo& c) { return model->isVisible(c); };
        options.toggle = [model](const CalInfo& c) { model->toggle(c); };
        options.setAll = [model](const QList<CalInfo>& cals, bool on, const QString& scope) {
            model->setCalendars(cals, on, std::nullopt, scope);
        };
        m_list = std::make_unique<CalendarChecklist>(*m_model, options);
    }

    // Finds a button by object name, which joins a role and an account, as in "bulkOff:" plus the
    // account. Returns null if there is none, and the tests use that to check that an undo button
    // is absent. Call it again after each change instead of keeping the pointer, since the rows
    // may have been rebuilt.
    QToolButton* button(const QString& name) const { return m_list->findChild<QToolButton*>(name); }
    QList<CalendarRef> setCalendars() const { return m_model->selectedSet()->calendars; }
    // Flattens the grouped calendars into one list: "src:" plus the account, then the keys of its
    // calendars, then the next account. Comparing two such lists shows a move of an account as
    // well as of a calendar.
    QStringList order() const
    {
        QStringList out;
        for (const AppModel::CalendarGroup& g : m_model->groupedCalendars(m_model->calendars())) {
            out << QStringLiteral("src:") + g.account;
            for (const CalInfo& c : g.calendars)
                out << c.ref.key();
        }
        return out;
    }

    QTemporaryDir m_dir;
    std::shared_ptr<DemoSource> m_demo = std::make_shared<DemoSource>();
    JsonPrefsStore m_prefs{QString()};
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<CalendarChecklist> m_list;
};

TEST_F(Checklist, BulkUndoShowsBesideTheClickedGroupOnlyAndRestoresTheExactList)
{
    const QString account = m_model->groupedCalendars(m_model->calendars()).first().account;
    const QString all = QStringLiteral("すべてのカレンダー");
    // Kept as a whole list, so the later comparison also catches an undo that brings back the
    // right calendars in another order.
    const QList<CalendarRef> before = setCalendars();
    ASSERT_NE(button(QStringLiteral("bulkOff:") + account), nullptr);
    EXPECT_FALSE(button(QStringLiteral("bulkOn:") + account)->isEnabled()) << "every calendar is ticked";

    button(QStringLiteral("bulkOff:") + account)->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_list->showsUndo(account));
    EXPECT_FALSE(m_list->showsUndo(all));
    EXPECT_NE(button(QStringLiteral("bulkUndo:") + account), nullptr);
    EXPECT_EQ(button(QStringLiteral("bulkUndo:") + all), nullptr);
    EXPECT_FALSE(button(QStringLiteral("bulkOff:") + account)->isEnabled()) << "none is ticked";

    button(QStringLiteral("bulkUndo:") + account)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(setCalendars(), before);
    EXPECT_EQ(button(QStringLiteral("bulkUndo:") + account), nullptr);

    // A single toggle forgets the undo without undoing.
    button(QStringLiteral("bulkOff:") + account)->click();
    QCoreApplication::processEvents();
    const QList<CalendarRef> afterBulk = setCalendars();
    // After the bulk switch-off this ticks one calendar. The list then matches neither the state
    // before the bulk change, which an undo would give, nor the one right after it.
    m_model->toggle(m_model->calendars().first());
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_list->showsUndo(account));
    EXPECT_NE(setCalendars(), before);
    EXPECT_NE(setCalendars(), afterBulk);
}

TEST_F(Checklist, DropsAcceptOrRefuseByTheirPayload)
{
    const QList<AppModel::CalendarGroup> groups = m_model->groupedCalendars(m_model->calendars());
    ASSERT_GE(groups.size(), 2);
    const QString first = groups[0].account;
    const QString second = groups[1].account;
    const CalInfo firstCal = groups[0].calendars.first();
    // The refused drops and the drops without effect are each checked against this order, because
    // a return value alone would not show a stray move.
    const QStringList start = order();

    // An account payload on a row or an end zone is accepted and changes nothing.
    EXPECT_TRUE(m_list->dropOnRow(firstCal, {QStringLiteral("src:") + second}));
    EXPECT_TRUE(m_list->dropOnEnd(first, {QStringLiteral("src:") + second}));
    EXPECT_EQ(order(), start);
    // A calendar payload on a header or the final end zone is refused; so is a drop without items.
    EXPECT_FALSE(m_list->dropOnHeader(second, {firstCal.ref.key()}));
    EXPECT_FALSE(m_list->dropOnFinalEnd({firstCal.ref.key()}));
    EXPECT_FALSE(m_list->dropOnRow(firstCal, {}));
    EXPECT_FALSE(m_list->dropOnHeader(second, {}));
    EXPECT_EQ(order(), start);
    // Onto itself nothing moves.
    EXPECT_TRUE(m_list->dropOnRow(firstCal, {firstCal.ref.key()}));
    EXPECT_TRUE(m_list->dropOnHeader(first, {QStringLiteral("src:") + first}));
    EXPECT_EQ(order(), start);

    // Only the first item counts: the first account goes to the end.
    EXPECT_TRUE(m_list->dropOnFinalEnd({QStringLiteral("src:") + first, QStringLiteral("src:") + second}));
    const QList<AppModel::CalendarGroup> moved = m_model->groupedCalendars(m_model->calendars());
    EXPECT_EQ(moved.last().account, first);

    // A calendar dropped at the end of another account keeps its own account.
    EXPECT_TRUE(m_list->dropOnEnd(second, {firstCal.ref.key()}));
    // Searches all groups for the calendar by id, since the drop may change its position but not
    // the account it is listed under.
    for (const AppModel::CalendarGroup& g : m_model->groupedCalendars(m_model->calendars())) {
        for (const CalInfo& c : g.calendars) {
            if (c.id == firstCal.id) {
                EXPECT_EQ(g.account, first);
            }
        }
    }
}

TEST_F(Checklist, DropLineFollowsTheLastTargetEntered)
{
    const QStringList keys = m_list->zones().keys();
    ASSERT_GE(keys.size(), 2);
    m_list->track(keys[0], true);
    m_list->track(keys[1], true);
    // Entering the next zone can be reported before leaving the previous one. The late leave of
    // keys[0] must not clear the line that keys[1] now holds; a leave counts just for the current
    // target.
    m_list->track(keys[0], false);
    EXPECT_EQ(m_list->dropTarget(), keys[1]);
    EXPECT_TRUE(m_list->zones().value(keys[1])->isLit());
    EXPECT_FALSE(m_list->zones().value(keys[0])->isLit());
    m_list->track(keys[1], false);
    EXPECT_EQ(m_list->dropTarget(), std::nullopt);
    // The "src:" prefix is what tells an account payload from a calendar payload. Without it
    // sourceName gives nullopt, even if the text is an account's name.
    EXPECT_EQ(CalendarChecklist::sourceName(QStringLiteral("src:iCloud")), QStringLiteral("iCloud"));
    EXPECT_EQ(CalendarChecklist::sourceName(QStringLiteral("iCloud")), std::nullopt);
}

TEST_F(Checklist, SheetExplainsWhatCanBeDoneWithoutASet)
{
    VisibleCalendarsSheet sheet(*m_model, nullptr);
    EXPECT_EQ(sheet.explanation(),
              QStringLiteral("セット「仕事用」に入れるカレンダーを選択します。⋮⋮ をドラッグして並べ替えます"));
    // The same open sheet is asked again, so its explanation has to follow the selection and not
    // the state at construction.
    m_model->setSelectedSetID(std::nullopt);
    EXPECT_TRUE(sheet.explanation().startsWith(QStringLiteral("「すべてのカレンダー」では並べ替えだけできます")));
}

TEST_F(Checklist, OrderSheetStoresWhatItsListsReorder)
{
    CalendarOrderSheet sheet(*m_model);
    const QList<AppModel::CalendarGroup> groups = m_model->groupedCalendars(m_model->calendars());
    ASSERT_GE(groups.size(), 2);
    // Moving the second account before the first, as a drop in the list does.
    ASSERT_TRUE(sheet.accountList()->model()->moveRows(QModelIndex(), 1, 1, QModelIndex(), 0));
    EXPECT_EQ(m_model->groupedCalendars(m_model->calendars()).first().account, groups[1].account);

    // Lets the sheet catch up with the new account order before its calendar lists are fetched.
    QCoreApplication::processEvents();
    QListWidget* calendars = nullptr;
    // Takes a list with at least two calendars; in a shorter one the move below would have nothing
    // to show.
    for (QListWidget* list : sheet.calendarLists()) {
        if (list->count() >= 2)
            calendars = list;
    }
    ASSERT_NE(calendars, nullptr);
    // The list's object name carries its account after the prefix, which ties the widget back to
    // the group in the model.
    const QString account = calendars->objectName().mid(QStringLiteral("calendarOrder:").size());
    // Reads the titles from the model at each call, so the same lambda serves before and after the
    // move.
    const auto titles = [&] {
        QStringList out;
        for (const AppModel::CalendarGroup& g : m_model->groupedCalendars(m_model->calendars())) {
            for (const CalInfo& c : g.calendars) {
                if (g.account == account)
                    out << c.ref.title;
            }
        }
        return out;
    };
    const QStringList before = titles();
    // The destination of moveRows is the row to insert before, counted before the move, so count()
    // means after the last row. With two calendars, moving row 0 to 2 turns [a, b] into [b, a].
    ASSERT_TRUE(calendars->model()->moveRows(QModelIndex(), 0, 1, QModelIndex(), calendars->count()));
    EXPECT_EQ(titles().last(), before[0]) << "the first calendar goes to the end of its account";
}

} // namespace
