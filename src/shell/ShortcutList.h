#pragma once

#include <QList>
#include <QString>
#include <optional>

/// One menu item as the shortcut list reads it off the live menu bar.
struct ShortcutSource {
    QString title;
    /// The shown key text of the item's first key; empty for none.
    QString keys;
    bool hidden = false;
    bool separator = false;
    bool hasSubmenu = false;
    QList<ShortcutSource> submenu;
};

struct ShortcutRow {
    QString title;
    QString keys;
    bool operator==(const ShortcutRow&) const = default;
};

struct ShortcutGroup {
    QString title;
    QList<ShortcutRow> rows;
};

/// The list of every key of the app: one group per menu of the menu bar, read from the live menus so it always
/// matches them (sets and templates included), then the fixed groups of keys and gestures no menu shows.
class ShortcutList {
public:
    /// `menuBar`: the top-level menus, each with its submenu; none gives the fixed groups only. A menu without a
    /// title is named `appName`. `miniWindow` adds the mini window's group.
    static QList<ShortcutGroup>
    all(const std::optional<QList<ShortcutSource>>& menuBar, const QString& appName, bool miniWindow);
    /// The rows of a menu and its submenus; a submenu's rows read "submenu → item".
    static QList<ShortcutRow> collect(const QList<ShortcutSource>& menu, const QString& prefix);
    /// The groups that no menu shows, with their texts translated.
    static QList<ShortcutGroup> fixedGroups(bool miniWindow);
};
