/*
 * Builds the contents of the menu bar as plain lists of entries, with no widgets and no state kept
 * between calls. Small builders make a command, a separator or a submenu, one function per menu
 * strings them together, and menus() joins the five results in bar order. The sets list is rebuilt
 * from the names passed in, while the templates submenu is left empty by menus() and its entries
 * come from a separate call to templatesMenu(). flatten() turns nested entries into one list for
 * callers that must visit them all.
 */
#include "shell/MenuTable.h"

namespace {

// The title is decoded as UTF-8, so this source has to stay in that encoding. `index` keeps its -1
// and `inert` its false, because a fixed command stands for no position in a list.
MenuEntry item(MenuAction action, const char* title, QStringList keys = {}, MenuTag tag = MenuTag::None)
{
    MenuEntry e;
    e.action = action;
    e.title = QString::fromUtf8(title);
    e.keys = std::move(keys);
    e.tag = tag;
    return e;
}

// A default entry has no action and an empty title, which is the pair MenuEntry::isSeparator()
// tests for.
MenuEntry separator()
{
    return {};
}

// The action stays None, so only a non-empty title keeps a submenu from counting as a separator.
MenuEntry submenu(const char* title, QList<MenuEntry> entries)
{
    MenuEntry e;
    e.title = QString::fromUtf8(title);
    e.submenu = std::move(entries);
    return e;
}

// Entries behind a `landed` switch are left out altogether, so list positions shift with the
// switches; look an entry up by its action or title, not by its place.
QList<MenuEntry> fileMenu(const MenuTable::Landed& landed)
{
    // This local `free` is MenuTag::NoSheet, not the separate MenuTag::Free that the edit and view
    // menus use.
    const MenuTag free = MenuTag::NoSheet;
    QList<MenuEntry> menu;
    // The editor switch is tested twice in this function so that the one-line input keeps its
    // place between the new-item commands and the templates submenu. The temporary UTF-8 buffer of
    // that submenu's title lives until its statement ends, by which time submenu() has copied the
    // text.
    if (landed.editor)
        menu << item(MenuAction::NewEvent, "新規予定…", {QStringLiteral("Ctrl+Alt+N")}, free);
    if (landed.taskSheet)
        menu << item(MenuAction::NewTask, "新規タスク…", {QStringLiteral("Ctrl+K")}, free);
    menu << item(MenuAction::FocusInput, "1行で追加", {QStringLiteral("Ctrl+L")}, free);
    // Filled from the templates when the menu bar is made and whenever they change.
    if (landed.editor)
        menu << submenu(MenuTable::templatesTitle().toUtf8().constData(), {});
    menu << item(MenuAction::MakeTemplate, "選んだ予定をテンプレートにする", {}, MenuTag::Event) << separator()
         << item(MenuAction::ShowMainWindow, "新規ウインドウ", {QStringLiteral("Ctrl+N")})
         << item(MenuAction::Close, "閉じる", {QStringLiteral("Ctrl+W")}) << separator()
         << item(MenuAction::Print, "プリント…", {QStringLiteral("Ctrl+P")}, free) << separator()
         << item(MenuAction::ExportSettings, "設定を書き出す…", {}, free)
         << item(MenuAction::ImportSettings, "設定を読み込む…", {}, free);
    return menu;
}

QList<MenuEntry> editMenu(const MenuTable::Landed& landed)
{
    // Entries that move, resize, delete or duplicate the chosen event carry Writable; opening it,
    // hiding it or copying it into a task carries only Event. Keep to that split when adding a
    // command.
    const MenuTag event = MenuTag::Event;
    const MenuTag writable = MenuTag::Writable;
    QList<MenuEntry> menu{
        item(MenuAction::Undo, "取り消す", {QStringLiteral("Ctrl+Z")}),
        item(MenuAction::Redo, "やり直す", {QStringLiteral("Ctrl+Shift+Z")}),
        separator(),
        item(MenuAction::Cut, "カット", {QStringLiteral("Ctrl+X")}),
        item(MenuAction::Copy, "コピー", {QStringLiteral("Ctrl+C")}),
        item(MenuAction::Paste, "ペースト", {QStringLiteral("Ctrl+V")}),
        item(MenuAction::SelectAll, "すべてを選択", {QStringLiteral("Ctrl+A")}),
        separator(),
        item(
            MenuAction::CopyDayText, "この日の予定をテキストでコピー", {QStringLiteral("Ctrl+Shift+C")}, MenuTag::Free),
        item(MenuAction::CopyWeekText,
             "この週の予定をテキストでコピー",
             {QStringLiteral("Ctrl+Alt+Shift+C")},
             MenuTag::Free),
        separator(),
    };
    // Both entries share one action and differ in title and key. An action is therefore not a
    // unique key into the table: a map from action to a single entry would lose one of the two
    // shortcuts.
    if (landed.editor)
        menu << item(MenuAction::OpenEvent, "予定を開く", {QStringLiteral("Ctrl+E")}, event)
             << item(MenuAction::OpenEvent, "情報を見る", {QStringLiteral("Ctrl+I")}, event);
    // Meta stands for the control key and Ctrl for the command key.
    menu << item(MenuAction::DuplicateEvent, "複製", {QStringLiteral("Ctrl+D")}, writable)
         << item(MenuAction::DuplicateAsTask, "タスクとして複製", {QStringLiteral("Ctrl+Shift+D")}, event)
         << item(MenuAction::DeleteEvent, "削除…", {QStringLiteral("Ctrl+Backspace")}, writable)
         << item(MenuAction::HideEvent, "非表示／表示に戻す", {QStringLiteral("Meta+Ctrl+H")}, event)
         << submenu("選んだ予定を移動",
                    {item(MenuAction::NudgeNextDay, "翌日へ", {QStringLiteral("Meta+Ctrl+Right")}, writable),
                     item(MenuAction::NudgePrevDay, "前日へ", {QStringLiteral("Meta+Ctrl+Left")}, writable),
                     item(MenuAction::NudgeLater, "15分あとへ", {QStringLiteral("Meta+Ctrl+Down")}, writable),
                     item(MenuAction::NudgeEarlier, "15分前へ", {QStringLiteral("Meta+Ctrl+Up")}, writable),
                     separator(),
                     item(MenuAction::EndLater, "終了を15分あとへ", {QStringLiteral("Ctrl+Alt+Down")}, writable),
                     item(MenuAction::EndEarlier, "終了を15分前へ", {QStringLiteral("Ctrl+Alt+Up")}, writable)})
         << separator() << item(MenuAction::FocusSearch, "検索", {QStringLiteral("Ctrl+F")}, MenuTag::NoSheet);
    return menu;
}

// Takes no `landed` switches, so its entries are the same on each call. The toggles have one fixed
// wording here, whatever the current state of the sidebar, the tasks panel or the full screen.
QList<MenuEntry> viewMenu()
{
    const MenuTag noSheet = MenuTag::NoSheet;
    return {
        item(MenuAction::ShowDay, "日", {QStringLiteral("Ctrl+1")}, noSheet),
        item(MenuAction::ShowWeek, "週", {QStringLiteral("Ctrl+2")}, noSheet),
        item(MenuAction::ShowMonth, "月", {QStringLiteral("Ctrl+3")}, noSheet),
        item(MenuAction::ShowQuarter, "四半期", {QStringLiteral("Ctrl+4")}, noSheet),
        item(MenuAction::ShowYear, "年", {QStringLiteral("Ctrl+5")}, noSheet),
        item(MenuAction::ShowList, "リスト", {QStringLiteral("Ctrl+6")}, noSheet),
        separator(),
        item(MenuAction::PrevRange, "前へ", {QStringLiteral("Ctrl+Left")}, MenuTag::Free),
        item(MenuAction::NextRange, "次へ", {QStringLiteral("Ctrl+Right")}, MenuTag::Free),
        item(MenuAction::GoToday, "今日", {QStringLiteral("Ctrl+T")}, noSheet),
        item(MenuAction::GoToDate, "日付へ移動…", {QStringLiteral("Ctrl+Shift+T")}, noSheet),
        item(MenuAction::PrevOccurrence, "繰り返しの前の回へ", {QStringLiteral("Ctrl+[")}, MenuTag::Event),
        item(MenuAction::NextOccurrence, "繰り返しの次の回へ", {QStringLiteral("Ctrl+]")}, MenuTag::Event),
        separator(),
        item(MenuAction::ToggleShowsHidden, "非表示の予定も表示", {QStringLiteral("Ctrl+Shift+H")}, noSheet),
        separator(),
        item(MenuAction::ToggleSidebar, "サイドバーを非表示", {QStringLiteral("Ctrl+Alt+S")}, noSheet),
        item(MenuAction::ToggleTasksPanel, "タスクを非表示", {QStringLiteral("Ctrl+Alt+T")}, noSheet),
        separator(),
        // One item answers both keys, so the menu lists it once.
        item(MenuAction::TextBigger, "文字を大きく", {QStringLiteral("Ctrl++"), QStringLiteral("Ctrl+=")}),
        item(MenuAction::TextSmaller, "文字を小さく", {QStringLiteral("Ctrl+-")}),
        separator(),
        item(MenuAction::RefreshAll, "すべて再読み込み", {QStringLiteral("Ctrl+R")}),
        item(MenuAction::ToggleFullScreen, "フルスクリーンにする", {QStringLiteral("Meta+Ctrl+F")}),
    };
}

// ShowMainWindow stands here with Ctrl+0 and in the file menu with Ctrl+N, so the two menus repeat
// the action under different keys.
QList<MenuEntry> windowMenu(const MenuTable::Landed& landed)
{
    QList<MenuEntry> menu{
        item(MenuAction::Minimize, "しまう", {QStringLiteral("Ctrl+M")}),
        item(MenuAction::ShowMainWindow, "カレンダーのウインドウ", {QStringLiteral("Ctrl+0")}),
    };
    if (landed.miniWindow)
        menu << item(MenuAction::ToggleMini, "ミニウインドウを表示", {QStringLiteral("Ctrl+9")});
    return menu;
}

} // namespace

// The order of this list is the order of the menus. `setNames` reaches only the sets menu, and
// `landed` only the file, edit and window menus.
QList<MenuGroup> MenuTable::menus(const Landed& landed, const QStringList& setNames)
{
    return {
        {QStringLiteral("ファイル"), fileMenu(landed)},
        {QStringLiteral("編集"), editMenu(landed)},
        {QStringLiteral("表示"), viewMenu()},
        {QStringLiteral("セット"), setsMenu(setNames)},
        {QStringLiteral("ウインドウ"), windowMenu(landed)},
    };
}

QList<MenuEntry> MenuTable::setsMenu(const QStringList& setNames)
{
    // The desktop keeps Super+digit for itself, so the sets take Alt+digit.
    QList<MenuEntry> menu;
    // The entry for all calendars takes position 0 and pushes the sets up by one. With the names A
    // and B the entries are: all calendars (index 0, Alt+1), A (index 1, Alt+2), B (index 2,
    // Alt+3).
    const QStringList titles = QStringList{QStringLiteral("すべてのカレンダー")} + setNames;
    for (int i = 0; i < titles.size(); ++i) {
        MenuEntry e;
        e.action = MenuAction::SelectSet;
        e.title = titles[i];
        // Only the digits 1 to 9 are given out: index 8 gets Alt+9, and entries from index 9 on
        // are listed without a key.
        if (i < 9)
            e.keys = {QStringLiteral("Alt+%1").arg(i + 1)};
        e.tag = MenuTag::NoSheet;
        // SelectSet is shared by all these entries, so the index alone tells them apart. It counts
        // the all-calendars entry, which makes `setNames[index - 1]` the name of a set.
        e.index = i;
        menu << e;
    }
    return menu;
}

QList<MenuEntry> MenuTable::templatesMenu(const QList<TemplateLine>& templates, bool manageItem)
{
    QList<MenuEntry> menu;
    // The hint has a title but no action, so it is not taken for a separator, and `inert` marks it
    // as text that cannot be chosen. The loop below then adds nothing.
    if (templates.isEmpty()) {
        MenuEntry hint;
        hint.title = QStringLiteral("まだテンプレートはありません（予定を右クリック → 「テンプレートにする」）");
        hint.inert = true;
        menu << hint;
    }
    for (int i = 0; i < templates.size(); ++i) {
        MenuEntry e;
        e.action = MenuAction::NewFromTemplate;
        e.title = (templates[i].title.isEmpty() ? QStringLiteral("（名称未設定）") : templates[i].title) +
                  QChar(0x3000) + templates[i].when;
        if (i < 9)
            e.keys = {QStringLiteral("Ctrl+Alt+%1").arg(i + 1)};
        e.tag = MenuTag::NoSheet;
        // The index is the plain position in `templates`, without the shift by one that the sets
        // menu has.
        e.index = i;
        menu << e;
    }
    // The separator comes along with the manage item, also after the hint, so a menu without that
    // item does not end in a separator.
    if (manageItem)
        menu << separator() << item(MenuAction::ManageTemplates, "テンプレートを整理…");
    return menu;
}

// Kept apart because menus() has no Help group; flattening the result of menus() does not yield
// this entry.
MenuEntry MenuTable::shortcutsItem()
{
    return item(MenuAction::ShowShortcuts, "キーボードショートカット", {QStringLiteral("Ctrl+/")});
}

// Each entry comes before the entries of its submenu, so A, S{B, C}, D gives A, S, B, C, D.
// Separators are kept, and S still carries its own submenu in the result: code that walks the flat
// list must not descend again, or it meets B and C twice.
QList<MenuEntry> MenuTable::flatten(const QList<MenuEntry>& entries)
{
    QList<MenuEntry> all;
    for (const MenuEntry& e : entries) {
        all << e;
        all << flatten(e.submenu);
    }
    return all;
}
