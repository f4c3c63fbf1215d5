#pragma once

#include "shell/MenuAction.h"

#include <QList>
#include <QString>
#include <QStringList>

/// One item of a menu: a command, a separator or a submenu. Titles are the Japanese keys of the translation
/// tables; keys are portable key texts ("Ctrl+Alt+N"), the first one shown, the others working alongside.
struct MenuEntry {
    MenuAction action = MenuAction::None;
    QString title;
    QStringList keys;
    MenuTag tag = MenuTag::None;
    /// The position in the sets or templates list for their items, else -1.
    int index = -1;
    /// Shown but never enabled (the templates hint).
    bool inert = false;
    QList<MenuEntry> submenu;

    bool isSeparator() const { return action == MenuAction::None && title.isEmpty(); }
    bool operator==(const MenuEntry&) const = default;
};

/// A top-level menu between the application menu and Help.
struct MenuGroup {
    QString title;
    QList<MenuEntry> entries;
};

/// The whole main menu as data, from which the menu bar, its enabling and the shortcut list are made. Commands
/// that have not been built yet are left out, never shown dead: the `Landed` switches add them once they are.
class MenuTable {
public:
    struct Landed {
        /// The event editor: new event, open, information, new from template.
        bool editor = false;
        /// The task column's new-task sheet.
        bool taskSheet = false;
        /// The settings tab that lists the templates.
        bool templateList = false;
        /// The mini window.
        bool miniWindow = false;
    };

    /// File, Edit, View, Sets (its items from `setNames`) and Window.
    static QList<MenuGroup> menus(const Landed& landed, const QStringList& setNames);
    /// The sets menu: all calendars, then the sets in their order; Alt+1 … Alt+9 for the first nine.
    static QList<MenuEntry> setsMenu(const QStringList& setNames);
    /// The templates submenu: each template (its title, or the untitled word, an ideographic space and its
    /// time), Ctrl+Alt+1 … Ctrl+Alt+9 for the first nine; the hint when there is none; then the manage item.
    struct TemplateLine {
        QString title;
        QString when;
        bool operator==(const TemplateLine&) const = default;
    };
    /// The title of the templates submenu, which the menu bar fills.
    static QString templatesTitle() { return QStringLiteral("テンプレートから新規"); }
    static QList<MenuEntry> templatesMenu(const QList<TemplateLine>& templates, bool manageItem);
    /// The extra item of the Help menu.
    static MenuEntry shortcutsItem();
    /// Every entry of `entries` and their submenus, depth first.
    static QList<MenuEntry> flatten(const QList<MenuEntry>& entries);
};
