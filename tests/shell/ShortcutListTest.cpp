/*
 * Builds menu trees by hand and checks how they flatten into titled groups of shortcut rows,
 * followed by the fixed groups. The helpers make the tree's nodes, and the expected sizes are
 * measured against fixedGroups, which all() appends.
 */
#include "shell/ShortcutList.h"

#include <gtest/gtest.h>

namespace {

ShortcutSource item(const QString& title, const QString& keys, bool hidden = false)
{
    ShortcutSource s;
    s.title = title;
    s.keys = keys;
    s.hidden = hidden;
    return s;
}

ShortcutSource menu(const QString& title, QList<ShortcutSource> items)
{
    ShortcutSource s;
    s.title = title;
    s.hasSubmenu = true;
    s.submenu = std::move(items);
    return s;
}

// Sums over the groups, so the tests can pin the total without depending on how rows are divided
// among groups.
int rowCount(const QList<ShortcutGroup>& groups)
{
    int n = 0;
    for (const ShortcutGroup& g : groups)
        n += int(g.rows.size());
    return n;
}

TEST(ShortcutList, MenusBecomeGroups)
{
    ShortcutSource separator;
    separator.separator = true;
    // Each entry tries one rule: an untitled menu takes the application's name, separators, hidden
    // items and items without keys give no row, and a submenu's rows join its parent's group with
    // the path in the title. The last entry has keys but no submenu, so it forms no group.
    const QList<ShortcutSource> bar{
        menu({}, {item("設定…", "Ctrl+,")}),
        menu("編集",
             {item("取り消す", "Ctrl+Z"),
              separator,
              item("非表示", "Ctrl+=", true),
              item("キーなし", {}),
              menu("選んだ予定を移動", {item("翌日へ", "Meta+Ctrl+Right")})}),
        menu("空", {item("キーなし", {}), item("隠れた", "Ctrl+Q", true)}),
        item("メニューでない", "Ctrl+Y"),
    };
    const QList<ShortcutGroup> groups = ShortcutList::all(bar, "Plenna", false);
    ASSERT_GE(groups.size(), 2);
    EXPECT_EQ(groups[0].title, QStringLiteral("Plenna")) << "the application menu is named after the app";
    EXPECT_EQ(groups[1].title, QStringLiteral("編集"));
    EXPECT_EQ(groups[1].rows,
              (QList<ShortcutRow>{{"取り消す", "Ctrl+Z"}, {"選んだ予定を移動 → 翌日へ", "Meta+Ctrl+Right"}}));
    EXPECT_EQ(groups.size(), 2 + ShortcutList::fixedGroups(false).size()) << "a menu without keys has no group";
}

TEST(ShortcutList, FixedGroupsFollowTheMenus)
{
    // Without a menu bar just the three fixed groups remain. The mini window accounts for 22 - 19
    // = 3 rows.
    EXPECT_EQ(ShortcutList::all(std::nullopt, "Plenna", false).size(), 3);
    EXPECT_EQ(rowCount(ShortcutList::fixedGroups(true)), 22);
    EXPECT_EQ(rowCount(ShortcutList::fixedGroups(false)), 19) << "no mini window, no rows for it";
    const QList<ShortcutGroup> fixed = ShortcutList::fixedGroups(false);
    EXPECT_EQ(fixed[0].rows[1].keys, QStringLiteral("Shift+←　Shift+→"));
}

} // namespace
