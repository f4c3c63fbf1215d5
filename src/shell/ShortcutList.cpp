/*
 * Puts together the groups of the shortcut list from two origins. The menu part is walked
 * recursively from a snapshot of the menu bar, and its titles are used as they come; the fixed
 * part is a table in this source whose texts go through L(). all() places the menu groups first
 * and the fixed ones after them.
 */
#include "shell/ShortcutList.h"

#include "core/L.h"

namespace {

// `translateKeys` is set for key texts that contain words, such as "ドラッグ"; pure key names and
// arrows are shown as written.
struct FixedRow {
    const char* title;
    const char* keys;
    bool translateKeys;
};

// The Japanese texts serve as lookup keys for L(), so a changed wording here needs the same change
// in the translation tables.
ShortcutGroup group(const char* title, std::initializer_list<FixedRow> rows)
{
    ShortcutGroup g{L(QString::fromUtf8(title)), {}};
    for (const FixedRow& r : rows) {
        const QString keys = QString::fromUtf8(r.keys);
        g.rows << ShortcutRow{L(QString::fromUtf8(r.title)), r.translateKeys ? L(keys) : keys};
    }
    return g;
}

} // namespace

QList<ShortcutRow> ShortcutList::collect(const QList<ShortcutSource>& menu, const QString& prefix)
{
    QList<ShortcutRow> rows;
    for (const ShortcutSource& item : menu) {
        // A hidden submenu is skipped together with all it contains.
        if (item.hidden || item.separator)
            continue;
        // The prefix grows with each level: "翌日へ" inside "選んだ予定を移動" becomes "選んだ予定を移動 → 翌日へ". A
        // submenu yields only the rows of its items, and an item without a key yields none.
        if (item.hasSubmenu)
            rows << collect(item.submenu, prefix + item.title + QStringLiteral(" → "));
        else if (!item.keys.isEmpty())
            rows << ShortcutRow{prefix + item.title, item.keys};
    }
    return rows;
}

QList<ShortcutGroup>
ShortcutList::all(const std::optional<QList<ShortcutSource>>& menuBar, const QString& appName, bool miniWindow)
{
    QList<ShortcutGroup> groups;
    if (menuBar) {
        for (const ShortcutSource& top : *menuBar) {
            // A top-level item without a submenu has no rows to offer, and a menu in which no item
            // has a key is dropped below rather than shown as an empty group.
            if (!top.hasSubmenu)
                continue;
            // The prefix starts empty because the menu's own title becomes the group's title.
            const QList<ShortcutRow> rows = collect(top.submenu, {});
            if (!rows.isEmpty())
                groups << ShortcutGroup{top.title.isEmpty() ? appName : top.title, rows};
        }
    }
    return groups + fixedGroups(miniWindow);
}

QList<ShortcutGroup> ShortcutList::fixedGroups(bool miniWindow)
{
    // Key names as the desktop writes them; alternatives are set apart by an ideographic space.
    QList<ShortcutGroup> groups;
    groups << group("キーだけで使えるもの（文字を入力していないとき）",
                    {
                        {"前の期間へ・次の期間へ（月の表示なら前の月・次の月）", "←　→", false},
                        {"前の日・次の日を選ぶ", "Shift+←　Shift+→", false},
                        {"前の週・次の週の同じ曜日を選ぶ", "Shift+↑　Shift+↓", false},
                        {"前の予定・次の予定を選ぶ", "↑　↓", false},
                        {"選んだ予定を開く（選んでいなければ、選んだ日に新しい予定）", "Return", false},
                        {"選んだ予定を削除（確認が出ます）", "Backspace", false},
                        {"選択を外す", "Esc", false},
                        {"2つ以上選んでいるとき: まとめて削除／まとめて移動／まとめて非表示",
                         "Backspace / Meta+Ctrl+矢印 / Meta+Ctrl+H",
                         true},
                    });
    // The mini window's group goes second, between the plain keys and the input fields; without it
    // the other three keep their order.
    if (miniWindow)
        groups << group("ミニウインドウ（メニューバーの日付）",
                        {
                            {"表示／非表示（設定の「一般」で、どこからでも開くキーも選択できます）", "Ctrl+9", false},
                            {"1行入力へ／カレンダーのウインドウへ", "Ctrl+L　／　Ctrl+0", false},
                            {"閉じる", "Esc", false},
                        });
    groups << group("入力欄・検索",
                    {
                        {"1行入力・検索を閉じる", "Esc", false},
                        {"検索の欄から、最初の結果へ移動", "Ctrl+↓", false},
                        {"予定の追加・編集の画面: 保存／キャンセル", "Return　／　Esc", false},
                        {"日付・時刻の欄: 区切りを移動／値を変更", "←→ / ↑↓・数字", true},
                    });
    groups << group(
        "マウスと組み合わせるキー",
        {
            {"予定を選択に追加・選択から外す（2つ以上をまとめて扱う）", "Ctrlクリック・Shiftクリック", true},
            {"予定をドラッグ: 別の日・別の時刻へ移動", "ドラッグ", true},
            {"移動せずに複製する", "Altドラッグ", true},
            {"15分刻みにそろえずに移動（日・週の表示）", "Shiftドラッグ", true},
            {"空いているところをドラッグ: その範囲で新しい予定", "ドラッグ", true},
            {"空いているところ: 新しい予定／予定: 編集を開く", "ダブルクリック", true},
            {"予定のメニュー（編集・コピー・複製・テンプレートにする・非表示・カレンダーを変更・削除）",
             "右クリック",
             true},
        });
    return groups;
}
