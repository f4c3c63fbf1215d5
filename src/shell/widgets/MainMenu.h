#pragma once

#include "shell/MenuState.h"
#include "shell/MenuTable.h"
#include "shell/ShortcutList.h"
#include "updates/StandardMenus.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <optional>

class AppModel;
class MainWindow;
class PrefsStore;
class QAction;
class QMenu;
class QMenuBar;
class TasksModel;

/// The calendar window's whole menu bar, made from the menu table: the standard application menu, File, Edit,
/// View, Sets, Window and Help. Each item's enabling, changing title and check mark come from the menu state at
/// the moment its menu opens or its key is pressed; the sets menu follows the stored sets.
class MainMenu : public QObject {
    Q_OBJECT
public:
    /// Commands carried out by the app itself (windows, dialogs, printing); answers whether it took the action.
    using Outside = std::function<bool(MenuAction, int index)>;

    MainMenu(AppModel& model,
             TasksModel* tasks,
             MainWindow& window,
             PrefsStore& prefs,
             const StandardMenus::Config& config,
             const MenuTable::Landed& landed,
             Outside outside);

    /// The state of the app as the enabling rules read it now.
    UiState probe() const;
    /// Sets every item's enabled state, title and check mark from `state`.
    void applyLooks(const UiState& state);
    /// Runs an item's command when its rule allows it now; false when refused.
    bool run(MenuAction action, int index = -1);
    /// The first item with this action (and index), or null.
    QAction* action(MenuAction action, int index = -1) const;

    /// The menu bar as the shortcut list reads it.
    static QList<ShortcutSource> read(const QMenuBar* bar);
    /// Every key of the app, from the live menu bar.
    QList<ShortcutGroup> shortcuts() const;

private:
    QMenu* addMenu(QMenu* menu, const QList<MenuEntry>& entries);
    QAction* addItem(QMenu* menu, const MenuEntry& entry);
    void fillSets();
    void fillTemplates();
    void clearItems(QMenu* menu);
    void perform(MenuAction action, int index);
    void textOrEvents(MenuAction action);

    AppModel& m_model;
    TasksModel* m_tasks;
    MainWindow& m_window;
    PrefsStore& m_prefs;
    MenuTable::Landed m_landed;
    Outside m_outside;
    QMenu* m_sets = nullptr;
    QStringList m_setNames;
    QMenu* m_templates = nullptr;
    std::optional<QList<MenuTable::TemplateLine>> m_templateLines;
    QHash<QAction*, MenuEntry> m_entries;
};
