/*
 * Checks the menu definitions as plain data: which menus exist and in what order, which keys they
 * claim, and how the lists of sets and templates become entries. MenuTable::menus() takes flags
 * that decide which entries are left out, plus the names of the sets. The tests flatten its groups
 * into one list so that entries inside submenus are searched too.
 */
#include "shell/MenuTable.h"
#include "shell/MenuState.h"

#include <gtest/gtest.h>

namespace {

QList<MenuEntry> all(const MenuTable::Landed& landed = {})
{
    QList<MenuEntry> entries;
    for (const MenuGroup& g : MenuTable::menus(landed, {}))
        entries << MenuTable::flatten(g.entries);
    return entries;
}

// Returns the first match as a pointer into the given list, so it is valid only while that list
// lives. With a temporary list, as below, it can only be tested for null on the spot.
const MenuEntry* find(const QList<MenuEntry>& entries, const QString& title)
{
    for (const MenuEntry& e : entries) {
        if (e.title == title)
            return &e;
    }
    return nullptr;
}

TEST(MenuTable, MenusComeInOrderAndLeaveOutWhatIsNotBuilt)
{
    QStringList titles;
    for (const MenuGroup& g : MenuTable::menus({}, {}))
        titles << g.title;
    EXPECT_EQ(titles, (QStringList{"ファイル", "編集", "表示", "セット", "ウインドウ"}));

    const QStringList waiting{
        "新規予定…", "新規タスク…", "テンプレートから新規", "予定を開く", "情報を見る", "ミニウインドウを表示"};
    for (const QString& title : waiting) {
        EXPECT_FALSE(find(all(), title)) << title.toStdString();
        EXPECT_TRUE(find(all({true, true, true, true}), title)) << title.toStdString();
    }
}

TEST(MenuTable, EveryKeyIsUsedOnce)
{
    QStringList keys;
    // The templates menu and the shortcuts item are built apart from menus(), so they are added by
    // hand to catch clashes between them and the rest.
    QList<MenuEntry> entries = MenuTable::templatesMenu({{"t", "9:00"}}, true);
    for (const MenuGroup& g : MenuTable::menus({true, true, true, true}, {"a", "b"}))
        entries << MenuTable::flatten(g.entries);
    for (const MenuEntry& e : entries)
        keys << e.keys;
    keys << MenuTable::shortcutsItem().keys;
    for (const QString& k : keys)
        EXPECT_EQ(keys.count(k), 1) << k.toStdString();
}

TEST(MenuTable, TextBiggerAnswersBothKeysFromOneItem)
{
    int bigger = 0;
    for (const MenuEntry& e : all()) {
        if (e.action == MenuAction::TextBigger) {
            ++bigger;
            EXPECT_EQ(e.keys, (QStringList{"Ctrl++", "Ctrl+="}));
        }
    }
    EXPECT_EQ(bigger, 1);
}

TEST(MenuTable, SetsTakeAltDigitsUpToNine)
{
    QStringList names;
    for (int i = 1; i <= 9; ++i)
        names << QStringLiteral("セット%1").arg(i);
    // The entry for all calendars comes first, so nine names give ten entries and each set's key
    // is one higher than its number: the eighth set has Alt+9.
    const QList<MenuEntry> sets = MenuTable::setsMenu(names);
    ASSERT_EQ(sets.size(), 10);
    EXPECT_EQ(sets[0].title, QStringLiteral("すべてのカレンダー"));
    EXPECT_EQ(sets[0].keys, QStringList{"Alt+1"});
    EXPECT_EQ(sets[8].keys, QStringList{"Alt+9"});
    EXPECT_EQ(sets[8].index, 8);
    EXPECT_TRUE(sets[9].keys.isEmpty()) << "the ninth set has no key";
    EXPECT_EQ(MenuTable::setsMenu({}).size(), 1);
}

TEST(MenuTable, TemplatesMenu)
{
    // Without templates the menu still has three entries: a notice that cannot be chosen, a
    // separator and the command to organize templates.
    const QList<MenuEntry> none = MenuTable::templatesMenu({}, true);
    ASSERT_EQ(none.size(), 3);
    EXPECT_TRUE(none[0].inert);
    EXPECT_EQ(none[0].title,
              QStringLiteral("まだテンプレートはありません（予定を右クリック → 「テンプレートにする」）"));
    EXPECT_TRUE(none[1].isSeparator());
    EXPECT_EQ(none[2].title, QStringLiteral("テンプレートを整理…"));
    EXPECT_FALSE(MenuState::look(none[0], UiState()).enabled);

    QList<MenuTable::TemplateLine> lines;
    for (int i = 0; i < 10; ++i)
        lines << MenuTable::TemplateLine{i == 0 ? QString() : QStringLiteral("t%1").arg(i), QStringLiteral("9:00")};
    // With false the ten templates stand alone, without the separator and the organize command.
    const QList<MenuEntry> ten = MenuTable::templatesMenu(lines, false);
    ASSERT_EQ(ten.size(), 10);
    // An empty title gets a placeholder, and an ideographic space separates it from the time.
    EXPECT_EQ(ten[0].title, QStringLiteral("（名称未設定）") + QChar(0x3000) + QStringLiteral("9:00"));
    EXPECT_EQ(ten[0].keys, QStringList{"Ctrl+Alt+1"});
    EXPECT_EQ(ten[8].keys, QStringList{"Ctrl+Alt+9"});
    EXPECT_TRUE(ten[9].keys.isEmpty());
}

} // namespace
