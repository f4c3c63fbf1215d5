/*
 * Puts a real main window together with its root view, menu bar and key filter on top of demo
 * data, and sends it key presses and menu actions. Most checks look at the model or the window
 * afterwards, others at the menu items. An action can arrive by shortcut or through run(), while
 * the look of the items is refreshed by passing the result of probe() to applyLooks(). The window
 * must be shown and active before keys are sent.
 */
#include "shell/widgets/MainMenu.h"
#include "events/DemoSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"
#include "shell/widgets/MainKeyFilter.h"
#include "shell/widgets/MainPrinter.h"
#include "shell/widgets/MainWindow.h"
#include "shell/widgets/RootView.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The window is a member declared after the model, so it is destroyed first, along with the views
// in it that refer to the model. The preferences and the directory go last.
class Menus : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_model = std::make_unique<AppModel>(
            m_demo,
            m_dir.filePath(QStringLiteral("sets.json")),
            [] { return DemoSource::now(); },
            false,
            false,
            &m_prefs);
        m_model->start(false);
        m_root = new RootView(*m_model, m_prefs);
        // The window takes ownership of the root view here, so the fixture keeps a plain pointer
        // and must not delete it.
        m_window.setCentralWidget(m_root);
        StandardMenus::Config config;
        config.appName = QStringLiteral("Plenna");
        config.showSettings = [] {};
        MenuTable::Landed landed;
        landed.editor = true;
        // The callback receives the actions that the menu passes outside. Its return value says
        // whether the action was handled, and here that is so for ShowMainWindow and Print.
        m_menu = new MainMenu(*m_model, nullptr, m_window, m_prefs, config, landed, [this](MenuAction a, int) {
            m_outside << a;
            return a == MenuAction::ShowMainWindow || a == MenuAction::Print;
        });
        m_keys = new MainKeyFilter(*m_model, *m_menu, m_window);
        m_window.show();
        // Shortcuts fire in the active window, so without this step and the wait after it the key
        // tests could fail for reasons of timing.
        QApplication::setActiveWindow(&m_window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    QStringList menuTitles() const
    {
        QStringList titles;
        for (const QAction* a : m_window.menuBar()->actions())
            titles << a->text();
        return titles;
    }

    QTemporaryDir m_dir;
    std::shared_ptr<DemoSource> m_demo = std::make_shared<DemoSource>();
    JsonPrefsStore m_prefs{QString()};
    std::unique_ptr<AppModel> m_model;
    MainWindow m_window;
    RootView* m_root = nullptr;
    MainMenu* m_menu = nullptr;
    MainKeyFilter* m_keys = nullptr;
    QList<MenuAction> m_outside;
};

TEST_F(Menus, TheBarHoldsEveryMenuInOrder)
{
    EXPECT_EQ(menuTitles(), (QStringList{"Plenna", "ファイル", "編集", "表示", "セット", "ウインドウ", "ヘルプ"}));
    ASSERT_TRUE(m_menu->action(MenuAction::ShowShortcuts));
    EXPECT_EQ(m_menu->action(MenuAction::ShowShortcuts)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Slash));
}

TEST_F(Menus, TheShortcutListReadsTheLiveMenus)
{
    // The list comes from the menus as they are now, so the rows checked below cover a nested
    // item, a set entry and an ordinary one.
    const QList<ShortcutGroup> groups = m_menu->shortcuts();
    ASSERT_GE(groups.size(), 6);
    EXPECT_EQ(groups[0].title, QStringLiteral("Plenna"));
    QStringList titles;
    QList<ShortcutRow> rows;
    for (const ShortcutGroup& g : groups) {
        titles << g.title;
        rows << g.rows;
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("セット")));
    EXPECT_TRUE(rows.contains(ShortcutRow{"選んだ予定を移動 → 翌日へ", "Meta+Ctrl+Right"}));
    EXPECT_TRUE(rows.contains(ShortcutRow{"すべてのカレンダー", "Alt+1"}));
    EXPECT_TRUE(rows.contains(ShortcutRow{"やり直す", "Ctrl+Shift+Z"}));
    // Enlarging works with two keys, Ctrl+= and Ctrl++, but the list should show it as a single
    // row.
    int bigger = 0;
    for (const ShortcutRow& r : rows)
        bigger += r.title == QStringLiteral("文字を大きく");
    EXPECT_EQ(bigger, 1);
}

TEST_F(Menus, BothEnlargingKeysWork)
{
    // Reads the setting afresh at each call, so each key press can be compared with the one
    // before.
    const auto size = [this] { return m_model->local().textSize; };
    const auto before = size();
    QTest::keyClick(&m_window, Qt::Key_Equal, Qt::ControlModifier);
    const auto once = size();
    EXPECT_NE(once, before);
    QTest::keyClick(&m_window, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_NE(size(), once);
    // One step down from two steps up has to land on the size after the first step, so both
    // directions use the same scale.
    QTest::keyClick(&m_window, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(size(), once);
}

TEST_F(Menus, ModeAndSetKeysReachTheModel)
{
    QTest::keyClick(&m_window, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(m_model->viewMode(), ViewMode::Month);
    QTest::keyClick(&m_window, Qt::Key_6, Qt::ControlModifier);
    EXPECT_EQ(m_model->viewMode(), ViewMode::List);
    m_model->addSet(QStringLiteral("仕事"), std::nullopt, std::nullopt, {}, std::nullopt);
    // Entry 0 stands for all calendars and the sets follow from 1. Going back to it first makes
    // sure that the key press selects the set, not addSet. Alt+2 is entry 1, because the digits
    // count from 1.
    m_model->selectSet(0);
    QTest::keyClick(&m_window, Qt::Key_2, Qt::AltModifier);
    ASSERT_TRUE(m_model->selectedSet());
    EXPECT_EQ(m_model->selectedSet()->name, QStringLiteral("仕事"));
}

TEST_F(Menus, TheSetsMenuFollowsTheNames)
{
    const QUuid id = m_model->addSet(QStringLiteral("仕事"), std::nullopt, std::nullopt, {}, std::nullopt);
    QAction* item = m_menu->action(MenuAction::SelectSet, 1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QStringLiteral("仕事"));
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::ALT | Qt::Key_2));
    // A change that leaves the names alone keeps the items.
    m_model->setPrefs([](Prefs& p) { p.secondTimeZone = QStringLiteral("Asia/Kolkata"); });
    // Compares the pointers, since equal text would not show whether the item had been rebuilt.
    EXPECT_EQ(m_menu->action(MenuAction::SelectSet, 1), item);
    m_model->renameSet(id, QStringLiteral("家"));
    // Fetches the item again, because a change of name may replace it and leave the earlier
    // pointer dangling.
    EXPECT_EQ(m_menu->action(MenuAction::SelectSet, 1)->text(), QStringLiteral("家"));
}

TEST_F(Menus, TheTemplatesMenuFollowsTheTemplates)
{
    // With no templates the menu holds a disabled line of explanation, filed under
    // MenuAction::None. Once a template exists, that lookup has to give null.
    QAction* hint = m_menu->action(MenuAction::None);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->text(),
              QStringLiteral("まだテンプレートはありません（予定を右クリック → 「テンプレートにする」）"));
    EXPECT_FALSE(hint->isEnabled());

    const QList<EventInfo> shown = m_model->shownEvents();
    ASSERT_FALSE(shown.isEmpty());
    m_model->addTemplate(shown.first());
    EXPECT_FALSE(m_menu->action(MenuAction::None)) << "the hint gives way";
    QAction* first = m_menu->action(MenuAction::NewFromTemplate, 0);
    ASSERT_TRUE(first);
    // The item's text begins with the title and an ideographic space, U+3000; what follows the
    // space is left open here.
    EXPECT_TRUE(first->text().startsWith(shown.first().title + QChar(0x3000)));
    EXPECT_EQ(first->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1));
    bool listed = false;
    for (const ShortcutGroup& g : m_menu->shortcuts()) {
        for (const ShortcutRow& r : g.rows)
            listed = listed || r.title == QStringLiteral("テンプレートから新規 → ") + first->text();
    }
    EXPECT_TRUE(listed);

    // Running the item only has to open a draft for a new event, which is then compared with the
    // template's title.
    ASSERT_TRUE(m_menu->run(MenuAction::NewFromTemplate, 0));
    ASSERT_TRUE(m_model->newEvent());
    EXPECT_EQ(m_model->newEvent()->draft.title, shown.first().title);
}

TEST_F(Menus, ASheetDisablesEveryTaggedItemAndTheEventEdits)
{
    const QList<EventInfo> shown = m_model->shownEvents();
    ASSERT_FALSE(shown.isEmpty());
    // The event edits need a selected event. Without one they would be disabled anyway, and the
    // checks under the sheet would prove nothing.
    m_model->setSelectedEventID(shown.first().id());
    // Brings the items up to date by hand: probe() gathers the current state and applyLooks()
    // applies it to them. Repeat the pair after each change whose effect on the items is to be
    // checked.
    m_menu->applyLooks(m_menu->probe());
    EXPECT_TRUE(m_menu->action(MenuAction::HideEvent)->isEnabled());
    EXPECT_TRUE(m_menu->action(MenuAction::Copy)->isEnabled());

    QDialog sheet(&m_window);
    // Window modality is what makes the dialog count as a sheet over the main window.
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    m_menu->applyLooks(m_menu->probe());
    // The actions come from several menus. Each has to be greyed out and also refused by run(), so
    // a caller that goes past the item can't get through either.
    for (MenuAction a : {MenuAction::HideEvent,
                         MenuAction::ShowMonth,
                         MenuAction::Copy,
                         MenuAction::Print,
                         MenuAction::PrevRange,
                         MenuAction::ToggleSidebar}) {
        EXPECT_FALSE(m_menu->action(a)->isEnabled()) << int(a);
        EXPECT_FALSE(m_menu->run(a)) << int(a);
    }
    // Bringing the main window forward stays possible while a sheet is open.
    EXPECT_TRUE(m_menu->action(MenuAction::ShowMainWindow)->isEnabled());
}

TEST_F(Menus, TheLayoutItemsFlipTheWindow)
{
    ASSERT_TRUE(m_menu->run(MenuAction::ToggleSidebar));
    EXPECT_TRUE(m_root->sidebarHidden());
    EXPECT_FALSE(m_root->sidebar()->isVisible());
    // The item's text turns to the opposite action after a refresh, not through run() itself.
    m_menu->applyLooks(m_menu->probe());
    EXPECT_EQ(m_menu->action(MenuAction::ToggleSidebar)->text(), QStringLiteral("サイドバーを表示"));
    ASSERT_TRUE(m_menu->run(MenuAction::ToggleTasksPanel));
    EXPECT_TRUE(m_root->tasksCollapsed());
    // A collapsed task panel keeps a narrow column instead of vanishing, unlike the sidebar, which
    // is hidden.
    EXPECT_EQ(m_root->taskColumn()->width(), RootView::kTasksCollapsedWidth);
}

TEST_F(Menus, PlainKeysActOnlyWhileTheWindowIsFree)
{
    const QList<EventInfo> shown = m_model->shownEvents();
    m_model->setSelectedEventID(shown.first().id());
    auto* field = new QLineEdit(m_root);
    field->show();
    field->setFocus();
    // Escape goes to the text field first and must leave the event selected. Once the focus is on
    // the root view, the same key clears the selection.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(m_model->selectedEventID()) << "the field keeps its keys";
    field->clearFocus();
    m_root->setFocus();
    QTest::keyClick(m_root, Qt::Key_Escape);
    EXPECT_FALSE(m_model->selectedEventID());
    const Instant anchor = m_model->anchor();
    // Some platforms, macOS among them, set the keypad flag on ordinary arrow keys. The filter
    // must still treat such a key as pressed without modifiers and move the range.
    QTest::keyClick(m_root, Qt::Key_Right, Qt::KeypadModifier);
    EXPECT_NE(m_model->anchor(), anchor) << "the keypad flag is no modifier";
}

TEST_F(Menus, PrintingGivesOneLandscapePage)
{
    const QString path = m_dir.filePath(QStringLiteral("week.pdf"));
    // Fixes the window's size before printing, so the page does not depend on the size the
    // platform gave it.
    m_window.resize(MainWindow::kWidth, MainWindow::kHeight);
    ASSERT_TRUE(MainPrinter::toPdf(*m_root, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The character after "/Page" matters: without the line break or space the count would also
    // take in the "/Pages" node of the PDF's page tree.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 1);
    // The media box gives the page's width and height after the two zeros, so a landscape page has
    // the larger number first.
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(pdf));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble()) << "landscape";
}

} // namespace
