#pragma once

#include "updates/StandardMenus.h"

#include <QList>
#include <QString>

/// The structure of the standard menus, apart from the widgets that show them: the titles, keys and commands
/// in order. The widget layer turns it into actions.
class MenuSpec {
public:
    enum class Command { None, About, CheckForUpdates, Settings, Quit, Help, ReleaseNotes, Report, Website, Extra };

    struct Entry {
        /// None: a separator.
        Command command = Command::None;
        QString title;
        /// Portable key text ("Ctrl+Q"); empty for none.
        QString key;
        /// For `Extra`: the index among the caller's extra items.
        int extra = -1;
        bool isSeparator() const { return command == Command::None; }
        bool operator==(const Entry&) const = default;
    };

    /// The application menu: about, check for updates, settings, the extra items, quit. The desktop has no
    /// services menu and no hiding of applications, so those items are left out.
    static QList<Entry> appMenu(const StandardMenus::Config& config, int extraCount = 0);
    /// The Help menu: help; release notes; report and website; extra items; one separator between groups.
    static QList<Entry> helpMenu(const StandardMenus::Config& config, int extraCount = 0);
    /// The titles of the menus themselves.
    static QString appMenuTitle(const StandardMenus::Config& config);
    static QString helpMenuTitle();
};
