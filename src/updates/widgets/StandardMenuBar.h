#pragma once

#include "updates/StandardMenus.h"

#include <QList>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

/// Builds the application and Help menus from the module's menu structure and carries out their commands: the
/// About box, the help, the release notes, the problem report and the web site. Each command keeps a copy of the
/// configuration taken when the menu was built.
class StandardMenuBar {
public:
    /// The application menu, titled with the app's name; `extras` follow the settings item.
    static QMenu* appMenu(const StandardMenus::Config& config, const QList<QAction*>& extras, QWidget* parent);
    /// The Help menu; `extras` form its last group.
    static QMenu* helpMenu(const StandardMenus::Config& config, const QList<QAction*>& extras, QWidget* parent);
    /// Puts the application menu first and the Help menu last on `bar`.
    static void install(QMenuBar* bar, const StandardMenus::Config& config);

    /// Hands the problem report over as `report` says: a web form, a mail message or the clipboard.
    static void report(const StandardMenus::Report& report, const StandardMenus::Config& config);
    static void showAbout(const StandardMenus::Config& config, QWidget* parent);
};
