#include "app/AppDelegate.h"

#include "app/MenuHost.h"
#include "app/ShellLife.h"
#include "app/SnapshotCapture.h"
#include "app/SnapshotScene.h"
#include "app/SnapshotWindow.h"
#include "core/DateText.h"
#include "core/L.h"
#include "core/RunOptions.h"
#include "core/Snapshot.h"
#include "editing/widgets/SystemPasteboard.h"
#include "editor/widgets/EditorPresenter.h"
#include "events/AttendeeDirectory.h"
#include "events/DemoSource.h"
#include "events/eds/EdsAccess.h"
#include "events/eds/EdsContactsReader.h"
#include "events/eds/EdsPastAttendees.h"
#include "events/eds/EdsSource.h"
#include "input/widgets/QuickInputField.h"
#include "kit/widgets/MaterialSymbols.h"
#include "model/AppModel.h"
#include "notices/StoredChangeWatcher.h"
#include "permissions/Onboarding.h"
#include "permissions/Permissions.h"
#include "settings/AppDefaults.h"
#include "settings/AppHub.h"
#include "settings/SetsFile.h"
#include "settings/SettingsNav.h"
#include "settings/SettingsRequests.h"
#include "settings/widgets/AppearanceController.h"
#include "settings/widgets/SettingsWindow.h"
#include "shell/DayTicks.h"
#include "shell/widgets/MainWindow.h"
#include "shell/widgets/MiniWindowController.h"
#include "shell/widgets/RootView.h"
#include "tasks/DemoTasks.h"
#include "tasks/TasksModel.h"
#include "tasks/eds/RemindersBackend.h"
#include "tasks/widgets/TaskChip.h"
#include "tasks/widgets/TaskEditorSheet.h"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>

namespace {

// The attendee suggestions come from the address books and, off automation mode, from the past year's events
// of the store; a scripted run on the demo data reads neither.
void wireAttendeeDirectory(bool demo, bool automation)
{
    if (demo)
        return;
    AttendeeDirectory::shared().setLoader([withEvents = !automation] {
        QList<AttendeeCandidate> all = EdsContactsReader::read();
        if (withEvents)
            all += EdsPastAttendees::read(QDateTime::currentDateTime());
        return all;
    });
}

} // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate()
{
    // The permission service outlives the delegate; its hooks must not call into a delegate that is gone.
    Permissions& permissions = Permissions::shared();
    permissions.requestHandlers.remove(PermissionKind::Calendars);
    permissions.requestHandlers.remove(PermissionKind::Reminders);
    permissions.onChange = {};
    if (m_model)
        m_model->setTaskWriter({});
    // The windows' views hold the model by reference; they go first.
    m_settingsWindow.reset();
    m_menus.reset();
    m_life.reset();
    m_window.reset();
}

void AppDelegate::choosePlatform()
{
    if (Snapshot::isRequested() && !RunOptions::current().front && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool AppDelegate::usesRealData()
{
    return Snapshot::isRequested() && RunOptions::current().real;
}

void AppDelegate::launch()
{
    MaterialSymbols::registerFonts();
    const bool automation = Snapshot::isRequested();
    const bool demo = automation && !usesRealData();

    if (demo)
        m_source = std::make_shared<DemoSource>();
    else
        m_source = std::make_shared<EdsSource>();

    AppModel::Clock clock;
    if (demo) {
        const Instant fixed = DemoSource::now();
        clock = [fixed] { return fixed; };
    } else {
        clock = [] { return Instant::fromMs(QDateTime::currentMSecsSinceEpoch()); };
    }
    // The watcher reads the unwrapped source; its snapshot sits beside the preferences (the run's own folder in
    // automation mode, so a scripted run starts without one).
    const QString baselinePath = StoredChangeWatcher::defaultBaselinePath(
        RunOptions::current(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    const auto makeWatcher = [baselinePath](std::shared_ptr<EventSource> source, AppModel::Clock watcherClock) {
        auto watcher = std::make_unique<StoredChangeWatcher>(
            std::move(source), std::move(watcherClock), &AppDefaults::store(), baselinePath);
        watcher->readInBackground();
        return watcher;
    };
    m_model = std::make_unique<AppModel>(m_source,
                                         SetsFile::defaultPath(RunOptions::current()),
                                         clock,
                                         !automation,
                                         !automation,
                                         &AppDefaults::store(),
                                         makeWatcher);
    m_model->setPasteboard(std::make_shared<SystemPasteboard>());
    // A day drag copies the event while Alt is held when it ends.
    m_model->setCopyModifier([] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier); });

    // A change made elsewhere reloads everything (the store's source coalesces a burst of changes into one
    // notification 0.3 s after the last), and a new grant re-reads the store.
    m_source->setOnChange([self = QPointer<AppDelegate>(this)] {
        if (self && self->m_model)
            self->m_model->reloadAll();
    });
    m_model->setStoreReset([source = m_source.get()] { source->reset(); });
    makeTasks(demo, clock);
    wireAttendeeDirectory(demo, automation);

    // Asking for calendar access is the model's request, which reloads everything; a changed state reloads
    // too. Asking for reminders is a load of the task lists, and a changed state loads them again. A change of
    // contacts makes the attendee suggestions read again.
    Permissions& permissions = Permissions::shared();
    permissions.requestHandlers.insert(PermissionKind::Calendars, [this](std::function<void()> done) {
        if (m_model)
            m_model->requestCalendarAccess();
        done();
    });
    permissions.requestHandlers.insert(PermissionKind::Reminders, [this](std::function<void()> done) {
        if (m_tasks)
            m_tasks->refresh(std::move(done));
        else
            done();
    });
    permissions.onChange = [this](PermissionKind kind) {
        if (kind == PermissionKind::Calendars && m_model)
            m_model->reloadAll();
        if (kind == PermissionKind::Reminders && m_tasks)
            m_tasks->refresh();
        if (kind == PermissionKind::Contacts)
            AttendeeDirectory::shared().invalidate();
    };
    permissions.refresh();

    // The appearance is settled before any window takes its colours; automation runs may fix it and never ask
    // the desktop.
    m_appearance = std::make_unique<AppearanceController>(
        *m_model,
        automation ? AppearanceController::SchemeReader([] { return std::optional<uint>(); })
                   : AppearanceController::SchemeReader());
    if (automation) {
        const QString appearance = qEnvironmentVariable("PLENNA_APPEARANCE");
        if (appearance == QLatin1String("dark"))
            m_appearance->setForced(Theme::Scheme::Dark);
        else if (appearance == QLatin1String("light"))
            m_appearance->setForced(Theme::Scheme::Light);
    }
    m_settingsNav = std::make_unique<SettingsNav>();
    connect(&SettingsRequests::instance(), &SettingsRequests::requested, this, &AppDelegate::showSettings);

    // The calendar window, its title following the period on show.
    if (automation && !RunOptions::current().plain)
        m_window = std::make_unique<SnapshotWindow>();
    else
        m_window = std::make_unique<MainWindow>();
    TaskChip::installInBars();
    auto* root = new RootView(*m_model, AppDefaults::store());
    m_window->setCentralWidget(root);
    new EditorPresenter(*m_model, m_window.get());
    QuickInputField::addToolbar(*m_window, *m_model, m_tasks.get());
    TaskEditorSheet::presentOn(*m_window, *m_model, *m_tasks);
    connect(&AppHub::instance(), &AppHub::focusInputRequested, this, [](const QString& place) {
        QuickInputField::focusInput(place);
    });
    const auto retitle = [this] { m_window->setWindowTitle(m_model->periodTitle()); };
    connect(m_model.get(), &AppModel::anchorChanged, m_window.get(), retitle, Qt::QueuedConnection);
    connect(m_model.get(), &AppModel::viewModeChanged, m_window.get(), retitle, Qt::QueuedConnection);
    QTimer::singleShot(0, m_window.get(), retitle);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = m_window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
    m_menus = std::make_unique<MenuHost>(*m_model,
                                         m_tasks.get(),
                                         *m_window,
                                         automation,
                                         MenuHost::Hooks{[this] { showMainWindow(); }, [this] { refreshAll(); }});
    m_life = std::make_unique<ShellLife>(*m_window, AppDefaults::store(), automation);
    m_life->restoreFrame();
    m_offerOnboarding = m_life->decideOnboarding(QCoreApplication::arguments());
    // The first-run sheet on request: over the settings window when it is open, else over the calendar.
    connect(&AppHub::instance(), &AppHub::showOnboardingRequested, this, [this] {
        QWidget* parent = m_settingsWindow && m_settingsWindow->isVisible()
                              ? static_cast<QWidget*>(m_settingsWindow.get())
                              : m_window.get();
        m_life->showOnboarding(*parent);
    });
    // Started at login ("--hidden"), the app waits out of sight until it is opened.
    if (automation || !Onboarding::launchedAsLoginItem(QCoreApplication::arguments()))
        present(m_window.get());
    installMini(automation);

    if (!automation) {
        // Every minute, and at once at midnight, on a clock or zone change and on waking.
        auto* ticks = new DayTicks({}, this);
        connect(ticks, &DayTicks::tick, this, [this] { tick(); });
        ticks->start();
        ShellLife::watchSystem(*ticks);
        m_life->reloadOnActivation([this] {
            m_model->reloadAll();
            if (m_tasks->connection().state != TasksConnection::State::Working)
                m_tasks->refresh();
        });
    }

    QTimer::singleShot(0, this, &AppDelegate::start);
}

void AppDelegate::installMini(bool automation)
{
    // The controller lives as long as the calendar window, which the scene and the tick find it through.
    MainWindow* window = m_window.get();
    MiniWindowController::Hooks hooks;
    hooks.mainIsVisible = [window] { return window->isVisible() && !window->isMinimized(); };
    hooks.openMain = [window] {
        if (window->isMinimized())
            window->showNormal();
        present(window);
    };
    // Its key in the calendar window is the Window menu's.
    new MiniWindowController(*m_model, m_tasks.get(), std::move(hooks), automation, window);
}

void AppDelegate::makeTasks(bool demo, const std::function<Instant()>& clock)
{
    std::shared_ptr<TasksBackend> backend;
    if (demo) {
        backend = std::make_shared<DemoTasks>();
    } else {
        auto reminders = std::make_shared<RemindersBackend>(clock);
        // Changes made elsewhere arrive coalesced, 0.3 s after the last of a burst.
        connect(reminders.get(), &RemindersBackend::storeChanged, this, [this] {
            if (m_tasks)
                m_tasks->refresh();
        });
        backend = reminders;
        // The store's default task list becomes the global default once, when reminders are usable.
        m_model->setTaskListSeed([]() -> std::optional<std::optional<QString>> {
            if (Permissions::shared().state(PermissionKind::Reminders) != PermissionState::Granted)
                return std::nullopt;
            return EdsAccess::defaultTaskListTitle();
        });
    }
    m_tasks = std::make_shared<TasksModel>(backend);
    m_tasks->scheduleFlash = [this](const std::optional<TasksModel::Line>& line, std::function<void()> clear) {
        std::optional<Flash> flash;
        if (line)
            flash = Flash(line->kind == TasksModel::Line::Kind::Error ? Flash::Kind::Error : Flash::Kind::Done,
                          line->text,
                          line->undoKey);
        m_taskFlashTimer.schedule(flash, [clear = std::move(clear)](QUuid) { clear(); });
    };
    m_tasks->onConnected = [this] {
        if (m_model)
            m_model->seedDefaultTargetsIfNeeded();
    };
    m_model->setTaskWriter(m_tasks);
}

void AppDelegate::start()
{
    // The first-run sheet asks for what it holds back itself.
    m_model->start(!Permissions::held().contains(PermissionKind::Calendars));
    if (m_offerOnboarding)
        m_life->showOnboarding(*m_window);
    // The scene starts from what a user sees first: the events and the tasks loaded.
    m_tasks->refresh([self = QPointer<AppDelegate>(this)] {
        if (!self)
            return;
        SnapshotScene::runIfRequested(*self->m_model, *self->m_window, SnapshotScene::environment(), [self] {
            if (!self)
                return;
            const int status = SnapshotCapture::run(*self->m_model, *self->m_window, SnapshotScene::environment());
            QCoreApplication::exit(status);
        });
    });
}

void AppDelegate::showSettings(const std::optional<SettingsRoute>& route)
{
    SettingsWindow::applyRoute(*m_model, m_tasks.get(), *m_settingsNav, route);
    if (!m_settingsWindow) {
        // Automation runs keep no frame of their own.
        PrefsStore* frames = Snapshot::isRequested() ? nullptr : &AppDefaults::store();
        m_settingsWindow = std::make_unique<SettingsWindow>(*m_model, m_tasks.get(), *m_settingsNav, frames);
        MenuHost::adoptWindow(*m_settingsWindow, *m_model, m_window.get());
    }
    present(m_settingsWindow.get());
}

void AppDelegate::present(QWidget* window)
{
    if (Snapshot::isRequested() && !RunOptions::current().front) {
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->move(-8000, -8000);
        window->show();
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void AppDelegate::showMainWindow()
{
    if (m_window->isMinimized())
        m_window->showNormal();
    present(m_window.get());
}

void AppDelegate::reopen(const QStringList& arguments)
{
    if (!Onboarding::launchedAsLoginItem(arguments))
        showMainWindow();
}

void AppDelegate::refreshAll()
{
    m_model->reloadAll();
    m_tasks->refresh();
}

void AppDelegate::tick()
{
    DateText::reset();
    AppCalendar::refreshDefaultZone();
    m_model->minuteTick();
    if (auto* mini = m_window->findChild<MiniWindowController*>())
        mini->refreshIcons(false);
}
