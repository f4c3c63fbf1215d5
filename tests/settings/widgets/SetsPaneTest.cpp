/*
 * Exercises the pane that edits calendar sets and compares the places where a change shows: the
 * model's sets, the selection in SettingsNav and the pane's own widgets. Tests that start from
 * existing sets add them, and mostly put one in the nav, before they build the pane, since it
 * takes its first selection while it is constructed. Edits arrive through the widgets or the
 * pane's calls, and signals that Qt keeps for user input are emitted by hand. settle() runs
 * pending events where the pane may finish its work later.
 */
#include "settings/widgets/SetsPane.h"

#include "events/DemoSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"
#include "settings/SettingsNav.h"
#include "settings/TargetChoices.h"
#include "settings/widgets/ChoiceMenu.h"
#include "settings/widgets/FantasticalImportSheet.h"
#include "settings/widgets/SetEditor.h"
#include "shell/widgets/CalendarChecklist.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

class SetsPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_model = std::make_unique<AppModel>(
            std::make_shared<DemoSource>(), path(), [] { return DemoSource::now(); }, false, false, &m_prefs);
        m_model->start(false);
    }
    QString path() const { return m_dir.filePath(QStringLiteral("calendar-sets.json")); }
    // A file that cannot be opened reads as empty, so a file not yet written and an empty one
    // compare equal.
    QByteArray fileBytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Adding also selects the new set in the main window: after A and B the model's
    // selectedSetID() is B, while the nav still has no set.
    QUuid add(const QString& name) { return m_model->addSet(name, std::nullopt, std::nullopt, {}, std::nullopt); }
    // The pointer may dangle once the sets change, so look the set up again after each edit. It is
    // null when no set has the id.
    const CalendarSet* set(const QUuid& id) const
    {
        for (const CalendarSet& s : m_model->sets()) {
            if (s.id == id)
                return &s;
        }
        return nullptr;
    }
    // setText() alone does not send editingFinished, which a line edit emits on Return or when it
    // loses focus, so nothing would be committed without the emit.
    void type(SetsPane& pane, const QString& text)
    {
        pane.nameField()->setText(text);
        Q_EMIT pane.nameField()->editingFinished();
    }
    void settle() { QCoreApplication::processEvents(); }

    QTemporaryDir m_dir;
    // Must come before the model, which keeps working with the pointer it is given and is
    // destroyed first.
    JsonPrefsStore m_prefs{QString()};
    std::unique_ptr<AppModel> m_model;
    SettingsNav m_nav;
};

} // namespace

TEST_F(SetsPaneTest, NamesAreTrimmedAndAnEmptyNameIsNeverWritten)
{
    const QUuid id = add(u("仕事"));
    SetsPane pane(*m_model, nullptr, m_nav);
    ASSERT_EQ(m_nav.setID(), id) << "the main window's set is taken when the pane has no selection";
    EXPECT_EQ(pane.nameField()->text(), u("仕事"));

    // An ideographic space (U+3000) in front and a space and a tab behind: all three are cut on
    // the way into the model, the full-width one included.
    type(pane, u("\u3000本業 \t"));
    EXPECT_EQ(set(id)->name, u("本業"));
    EXPECT_EQ(pane.nameField()->text(), u("\u3000本業 \t")) << "the field keeps what was typed";

    // Taken before the blank name is typed, to show that a refused name does not even rewrite the
    // file.
    const QByteArray before = fileBytes();
    type(pane, u(" \u3000 "));
    EXPECT_EQ(set(id)->name, u("本業"));
    EXPECT_EQ(pane.nameField()->text(), u("本業")) << "the stored name comes back";
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(SetsPaneTest, ChoosingAnotherSetCommitsTheNameFirst)
{
    const QUuid a = add(QStringLiteral("A"));
    const QUuid b = add(QStringLiteral("B"));
    m_nav.setSetID(a);
    SetsPane pane(*m_model, nullptr, m_nav);
    pane.nameField()->setText(QStringLiteral("B"));
    // No editingFinished is sent here, so choose() itself has to commit the pending text to A
    // before it moves on to B.
    pane.choose(b);
    EXPECT_EQ(set(a)->name, QStringLiteral("B")) << "two sets may share a name";
    EXPECT_EQ(m_nav.setID(), b);
    EXPECT_EQ(pane.nameField()->text(), QStringLiteral("B"));
    ASSERT_EQ(pane.rows().size(), 2);
}

TEST_F(SetsPaneTest, AddingMakesANewSetSelectedHereAndInTheMainWindow)
{
    SetsPane pane(*m_model, nullptr, m_nav);
    EXPECT_EQ(pane.detailState(), QStringLiteral("empty"));
    pane.findChild<QPushButton*>(QStringLiteral("addSet"))->click();
    ASSERT_EQ(m_model->sets().size(), 1);
    const CalendarSet made = m_model->sets().first();
    EXPECT_EQ(made.name, u("新しいセット"));
    EXPECT_EQ(made.calendars.size(), m_model->calendars().size()) << "all calendars were shown";
    EXPECT_EQ(m_nav.setID(), made.id);
    EXPECT_EQ(m_model->selectedSetID(), made.id);
    EXPECT_EQ(pane.detailState(), QStringLiteral("editor"));
    EXPECT_EQ(pane.nameField()->text(), u("新しいセット"));
}

TEST_F(SetsPaneTest, DeletingSelectsTheFirstSetAndTheLastLeavesTheEmptyState)
{
    const QUuid a = add(QStringLiteral("A"));
    const QUuid b = add(QStringLiteral("B"));
    ASSERT_EQ(m_model->selectedSetID(), b);
    // Nav and main window both start on B, so the deletion has to move each of them, and they end
    // up in different places.
    m_nav.setSetID(b);
    SetsPane pane(*m_model, nullptr, m_nav);
    pane.deleteCurrent();
    EXPECT_EQ(m_nav.setID(), a);
    EXPECT_EQ(m_model->selectedSetID(), std::nullopt) << "the main window goes back to all calendars";
    pane.deleteCurrent();
    EXPECT_TRUE(m_model->sets().isEmpty());
    EXPECT_EQ(m_nav.setID(), std::nullopt);
    EXPECT_EQ(pane.detailState(), QStringLiteral("empty"));
}

TEST_F(SetsPaneTest, CalendarsOfOtherComputersAreNotedAndKept)
{
    const QUuid id = add(QStringLiteral("S"));
    // Two references that match no demo calendar surround one that does. The note therefore counts
    // 2 and names A and B in stored order.
    m_model->commitSettings([&](AppSettings& s) {
        for (CalendarSet& set : s.sets) {
            if (set.id == id)
                set.calendars = {CalendarRef{QStringLiteral("X"), QStringLiteral("A")},
                                 m_model->calendars().first().ref,
                                 CalendarRef{QStringLiteral("Y"), QStringLiteral("B")}};
        }
    });
    m_nav.setSetID(id);
    SetsPane pane(*m_model, nullptr, m_nav);
    ASSERT_TRUE(pane.editor()->missingLabel());
    EXPECT_EQ(
        pane.editor()->missingLabel()->text(),
        u("このコンピュータにないカレンダーが2件入っています（ほかのコンピュータのもの。削除せずに残します）: A、B"));

    // Ticking one more calendar appends it and leaves the others' references where they were.
    const CalInfo extra = m_model->calendars().at(1);
    m_model->toggle(extra, id);
    ASSERT_EQ(set(id)->calendars.size(), 4);
    EXPECT_EQ(set(id)->calendars.at(2).source, QStringLiteral("Y"));
    EXPECT_EQ(set(id)->calendars.last(), extra.ref);
    // A list whose references are all present on this computer gives no note.
    EXPECT_TRUE(SetEditor::missingNote({m_model->calendars().first().ref}, m_model->calendars()).isEmpty());
}

TEST_F(SetsPaneTest, DefaultTargetsOfASetAreChosenApart)
{
    const QUuid id = add(QStringLiteral("S"));
    const CalendarRef elsewhere{QStringLiteral("X"), QStringLiteral("A")};
    m_model->setSetDefaults(id, elsewhere, QStringLiteral("買い物"));
    m_nav.setSetID(id);
    SetsPane pane(*m_model, nullptr, m_nav);
    ChoiceMenu* calendars = pane.editor()->calendarMenu();
    ChoiceMenu* lists = pane.editor()->taskListMenu();
    const std::optional<CalendarRef> global = m_model->settings().defaultCalendar;
    ASSERT_TRUE(global) << "the demo seeds a global default";
    EXPECT_EQ(calendars->itemText(0), u("全体のデフォルト（%1）").arg(TargetChoices::label(*global)));
    EXPECT_EQ(calendars->currentText(), u("%1（このコンピュータにない）").arg(TargetChoices::label(elsewhere)));
    // A stored calendar that is not found is added as one extra entry at the end, so the menu
    // holds the global entry, the writable calendars and this one.
    EXPECT_EQ(calendars->currentIndex(), calendars->count() - 1) << "after the writable calendars";
    EXPECT_EQ(lists->currentText(), u("買い物（見つからない）"));

    // The global entry of one menu stores nothing for that default and keeps the other.
    calendars->setCurrentIndex(0);
    // Setting the index in code does not send activated(), which stands for the user's own choice,
    // so it is emitted here to have the choice stored.
    Q_EMIT calendars->activated(0);
    EXPECT_EQ(set(id)->defaultCalendar, std::nullopt);
    EXPECT_EQ(set(id)->defaultTaskList, u("買い物"));
    settle();
    // The menu is fetched from the editor again, as a refresh may have replaced the earlier
    // widget. One global entry plus the writable calendars must remain.
    EXPECT_EQ(pane.editor()->calendarMenu()->count(), 1 + TargetChoices::calendars(m_model->calendars()).size())
        << "the extra entry is gone";
}

TEST_F(SetsPaneTest, ClosingTheImporterSelectsTheFirstSetWhenNoneIsChosen)
{
    SetsPane pane(*m_model, nullptr, m_nav);
    ASSERT_EQ(m_nav.setID(), std::nullopt);
    m_nav.setFantasticalImport(true);
    ASSERT_TRUE(pane.importer());
    // Sets arrived while the sheet was open (as an import makes them).
    const QUuid first = add(QStringLiteral("A"));
    // B is added last and so is the main window's set by now. Landing on A shows that the first
    // set is taken, not the one selected there.
    add(QStringLiteral("B"));
    pane.importer()->reject();
    EXPECT_FALSE(m_nav.fantasticalImport());
    EXPECT_EQ(m_nav.setID(), first);
    EXPECT_EQ(pane.detailState(), QStringLiteral("editor"));
}

// The field's text belongs to the set it was typed for: gone meanwhile, no other set takes the name.
TEST_F(SetsPaneTest, AnUnsavedNameOfADeletedSetRenamesNoOther)
{
    const QUuid first = add(QStringLiteral("A"));
    const QUuid second = add(QStringLiteral("B"));
    m_nav.setSetID(second);
    SetsPane pane(*m_model, nullptr, m_nav);
    ASSERT_EQ(pane.nameField()->text(), QStringLiteral("B"));
    pane.nameField()->setText(QStringLiteral("typed"));
    // The deletion goes through the model and not through the pane, so the typed text is still
    // pending when its set disappears.
    m_model->deleteSet(second);
    Q_EMIT pane.nameField()->editingFinished();
    ASSERT_TRUE(set(first));
    EXPECT_EQ(set(first)->name, QStringLiteral("A"));
}

// A tab switch replaces the pane while the importer is open over the window: the sheet goes with the pane,
// and the next sets pane opens it again.
TEST_F(SetsPaneTest, TheImporterGoesWithItsPane)
{
    QWidget window;
    auto* pane = new SetsPane(*m_model, nullptr, m_nav, &window);
    m_nav.setFantasticalImport(true);
    // QPointer turns null when the sheet is deleted. The sheet's parent is the window, so Qt's
    // ownership would not remove it together with the pane; the pane has to do that itself.
    const QPointer<FantasticalImportSheet> sheet = pane->importer();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->parentWidget(), &window);
    delete pane;
    EXPECT_FALSE(sheet) << "a sheet left behind would call back into the pane";
    EXPECT_TRUE(m_nav.fantasticalImport());
    SetsPane next(*m_model, nullptr, m_nav, &window);
    // The nav's flag outlived the first pane, and the new one acts on it. Events run first, so the
    // sheet need not be up when the constructor returns.
    settle();
    EXPECT_TRUE(next.importer());
}

// A name of any length, without a place to break, leaves the pane its width; the field keeps it whole.
TEST_F(SetsPaneTest, ALongNameDoesNotWidenThePane)
{
    const QString name = QStringLiteral("長") + QString(10'000, QLatin1Char('x'));
    m_nav.setSetID(add(name));
    SetsPane pane(*m_model, nullptr, m_nav);
    ASSERT_TRUE(pane.editor());
    EXPECT_LT(pane.editor()->minimumSizeHint().width(), 800);
    EXPECT_EQ(pane.nameField()->text(), name);
    // The name has 10,001 characters; it is shown as its first 39 and an ellipsis, 40 in all. A
    // short name passes unchanged.
    EXPECT_EQ(SetEditor::shownName(name), name.left(39) + QChar(0x2026));
    EXPECT_EQ(SetEditor::shownName(QStringLiteral("仕事")), QStringLiteral("仕事"));
}
