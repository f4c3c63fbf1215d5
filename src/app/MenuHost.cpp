/*
 * Builds the calendar window's main menu and key filter, and carries out the menu actions that
 * need more than the model. The constructor gives the menu a callback to perform(), which passes
 * an action on to a hook, a dialog, a settings request or the shortcuts window. That window is
 * made on first use and then kept. The menu has to exist before the key filter, which takes a
 * reference to it, and before the shortcuts are listed, since they are read from it.
 */
#include "app/MenuHost.h"

#include "app/AppDelegate.h"
#include "core/AppInfo.h"
#include "core/Edition.h"
#include "core/L.h"
#include "editing/widgets/UndoCommands.h"
#include "model/AppModel.h"
#include "settings/AppDefaults.h"
#include "settings/SettingsRequests.h"
#include "settings/SettingsRoute.h"
#include "settings/widgets/SettingsTransferDialogs.h"
#include "shell/widgets/MainKeyFilter.h"
#include "shell/widgets/MainMenu.h"
#include "shell/widgets/MainPrinter.h"
#include "shell/widgets/MainWindow.h"
#include "shell/widgets/ShortcutsWindow.h"
#include "updates/UpdatePrompt.h"
#include "updates/widgets/UpdateCheck.h"

#include <QAction>

namespace {

// The application and Help menus' configuration, and the update check 10 s after launch (in automation mode
// only when a test feed is given).
StandardMenus::Config standardConfig(bool automation)
{
    // localize() hands out a reference, so this replaces the text lookup itself and not a field of
    // the configuration.
    StandardMenus::localize() = [](const QString& key) { return L(key); };
    const QString name = AppInfo::displayName();
    const FeedSource feed = FeedSource::remote(Edition::publicFeedURL());
    StandardMenus::Config config;
    config.appName = name;
    config.version = AppInfo::version();
    config.help = StandardMenus::Help::web(Edition::publicHelpURL());
    config.report = StandardMenus::Report::web(Edition::publicReportURL());
    config.website = Edition::publicPageURL();
    // The name and the feed are captured by value because the callback runs after this function
    // has returned, when references to its locals would dangle.
    config.checkForUpdates = [name, feed] { UpdateCheck::checkNow(name, AppInfo::version(), feed); };
    config.showSettings = [] { SettingsRequests::open(std::nullopt); };
    // Outside automation the check is set up in any case. In automation the variable only has to
    // be set, even to an empty value.
    if (!automation || qEnvironmentVariableIsSet("UPDATE_PROMPT_TEST_FEED"))
        UpdateCheck::checkAtLaunch(name, AppInfo::version(), feed, UpdatePrompt::kFirstDelayMs);
    return config;
}

} // namespace

MenuHost::MenuHost(AppModel& model, TasksModel* tasks, MainWindow& window, bool automation, Hooks hooks)
    : m_model(model), m_window(window), m_hooks(std::move(hooks))
{
    // The callback captures this object, so the menu must not run an action after the host is
    // gone.
    m_menu = new MainMenu(model,
                          tasks,
                          window,
                          AppDefaults::store(),
                          standardConfig(automation),
                          landed(),
                          [this](MenuAction action, int index) { return perform(action, index); });
    m_keys = new MainKeyFilter(model, *m_menu, window);
}

// Defined here because deleting the shortcuts window through its unique_ptr needs the complete
// type, which the header only declares.
MenuHost::~MenuHost() = default;

MenuTable::Landed MenuHost::landed()
{
    // Every screen the menu reaches has landed; a switch left off keeps its items out of the menus.
    MenuTable::Landed landed;
    landed.editor = true;
    landed.templateList = true;
    landed.taskSheet = true;
    landed.miniWindow = true;
    return landed;
}

void MenuHost::adoptWindow(QWidget& window, AppModel& model, QWidget* main)
{
    // The action is a child of the window and the connection uses the window as its context, so
    // both end with it. The model and the main window are captured from outside and have to
    // outlive it. The shortcut context limits each key to the time this window is active.
    const auto add = [&window](const QKeySequence& key, std::function<void()> run) {
        auto* action = new QAction(&window);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, &window, std::move(run));
        window.addAction(action);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Z), [&model, main] { UndoCommands::undoSmart(model, main); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [&model, main] { UndoCommands::redoSmart(model, main); });
    add(QKeySequence(Qt::CTRL | Qt::Key_W), [&window] { window.close(); });
}

ShortcutsWindow& MenuHost::showShortcuts()
{
    // adoptWindow() must run once per window: a second set of the same keys would be ambiguous,
    // and Qt would then trigger neither action.
    if (!m_shortcuts) {
        m_shortcuts = std::make_unique<ShortcutsWindow>();
        adoptWindow(*m_shortcuts, m_model, &m_window);
    }
    // Filled on each call, so a window that was made earlier still shows the menu's current
    // shortcuts.
    m_shortcuts->prepare(m_menu->shortcuts());
    AppDelegate::present(m_shortcuts.get());
    return *m_shortcuts;
}

// True means the action belongs here, even when its hook is empty or there is no content to print;
// false tells the caller it was not handled.
bool MenuHost::perform(MenuAction action, int /*index*/)
{
    switch (action) {
    case MenuAction::ShowMainWindow:
        if (m_hooks.showMainWindow)
            m_hooks.showMainWindow();
        return true;
    case MenuAction::ShowShortcuts:
        showShortcuts();
        return true;
    case MenuAction::Print:
        // The calendar window is brought forward before the print dialog opens over it.
        if (m_hooks.showMainWindow)
            m_hooks.showMainWindow();
        if (QWidget* content = m_window.centralWidget())
            MainPrinter::runDialog(m_window, *content);
        return true;
    case MenuAction::ExportSettings:
        SettingsTransferDialogs::runExport(m_model, &m_window);
        return true;
    case MenuAction::ImportSettings: {
        // Lines made before the model was involved (an unreadable file) are shown here.
        const std::optional<Flash> line = SettingsTransferDialogs::runImport(m_model, &m_window);
        // A line equal to the model's current flash is not set a second time.
        if (line && line != m_model.flash())
            m_model.setFlash(line);
        return true;
    }
    case MenuAction::ManageTemplates:
        // The events tab lists the templates.
        SettingsRequests::open(SettingsRoute{SettingsTab::Events});
        return true;
    case MenuAction::RefreshAll:
        if (m_hooks.refreshAll)
            m_hooks.refreshAll();
        return true;
    default:
        return false;
    }
}
