/*
 * Runs a small window that the tray item, the global key and a Ctrl+9 action all open or hide
 * through toggle(). A visible window is closed; a hidden one is shown only if m_gate agrees, and
 * close() is what tells the gate of a hiding. show() builds the window the first time, then reuses
 * it and places it anew on each call. apply() follows the local preferences for tray and key,
 * while refreshIcons() keeps the day current and doubles as the retry for a tray or key that could
 * not be had earlier.
 */
#include "shell/widgets/MiniWindowController.h"

#include "model/AppModel.h"
#include "settings/AppHub.h"
#include "settings/SettingsRequests.h"
#include "settings/SettingsRoute.h"
#include "shell/HotKeyRegistrar.h"
#include "shell/MiniHandOver.h"
#include "shell/MiniPlacement.h"
#include "shell/widgets/GlobalKey.h"
#include "shell/widgets/MiniWindow.h"
#include "shell/widgets/MiniWindowView.h"
#include "shell/widgets/TrayIcon.h"
#include "tasks/TasksModel.h"

#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

// The timer is held by shared_ptr, so it lives as long as some copy of the returned function does,
// and every copy counts from the same start.
MiniToggleGate::Clock steadyClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

} // namespace

// m_gate's initialiser reads m_hooks, so m_hooks has to stay declared before m_gate in the class:
// members are initialised in declaration order, not in the order of this list.
MiniWindowController::MiniWindowController(
    AppModel& model, TasksModel* tasks, Hooks hooks, bool automation, QObject* parent)
    : QObject(parent), m_model(model), m_tasks(tasks), m_hooks(std::move(hooks)), m_automation(automation),
      m_gate(m_hooks.clock ? m_hooks.clock : steadyClock())
{
    MiniHandOver::Hooks handOver;
    handOver.miniShown = [this] { return isShown(); };
    handOver.hideMini = [this] { close(); };
    handOver.mainVisible = [this] { return m_hooks.mainIsVisible && m_hooks.mainIsVisible(); };
    handOver.openMain = [this] {
        if (m_hooks.openMain)
            m_hooks.openMain();
    };
    // The timer is bound to this controller, so work still waiting when the controller is
    // destroyed is dropped rather than run.
    handOver.later = [this](int ms, std::function<void()> work) { QTimer::singleShot(ms, this, std::move(work)); };
    m_handOver = new MiniHandOver(m_model, std::move(handOver), this);

    // In automation m_registrar, m_key and m_tray stay null. Code that uses them has to test the
    // pointer or return early on m_automation, as apply() does.
    if (!m_automation) {
        // With a supplied grab no GlobalKey is made, so nothing in this branch connects a key
        // press to toggle().
        if (m_hooks.grabKey) {
            m_registrar = new HotKeyRegistrar(m_hooks.grabKey, m_hooks.releaseKey, true, this);
        } else {
            m_key = new GlobalKey(this);
            // The registrar lets go of the key when it goes, which may be after the key itself has gone (children
            // are freed in the order they were made).
            QPointer<GlobalKey> key(m_key);
            m_registrar = new HotKeyRegistrar([key](QKeyCombination keys) { return key && key->grab(keys); },
                                              [key] {
                                                  if (key)
                                                      key->release();
                                              },
                                              m_key->available(),
                                              this);
            connect(m_key, &GlobalKey::pressed, this, &MiniWindowController::toggle);
        }
        m_registrar->onFailure = [this](const QString& text) { m_model.setFlash(Flash(Flash::Kind::Error, text)); };
        // Applied again on the next turn as well, as a new subscriber hears the current value.
        connect(&m_model, &AppModel::localChanged, this, &MiniWindowController::apply, Qt::QueuedConnection);
    }
    apply();
    // Needed although apply() may just have refreshed: apply() does so only when the tray item is
    // wanted, and the app icon's day has to be set in the other cases too.
    refreshIcons(true);
}

// The window is created without a parent, so it is not freed with the controller's children. The
// QPointer is null if it was never built or is already gone, and deleting null does nothing.
MiniWindowController::~MiniWindowController()
{
    delete m_window;
}

void MiniWindowController::apply()
{
    if (m_automation)
        return;
    const LocalPrefs& local = m_model.local();
    // m_applied starts empty, and an empty optional equals no value, so the first call always gets
    // past the comparison. Later calls stop here unless one of these two preferences changed.
    const std::pair<bool, HotKeyChoice> wanted{local.menuBarItem, local.hotKey};
    if (m_applied == wanted)
        return;
    // Recorded before the key is tried, so a key that could not be taken is not tried again by the
    // next apply() with the same choice. That is left to refreshIcons(false).
    m_applied = wanted;
    if (local.menuBarItem) {
        addTrayWhenThere();
        refreshIcons(true);
    } else if (m_tray) {
        delete m_tray;
        // m_tray is a plain pointer that refreshIcons(), addTrayWhenThere() and placement() test,
        // so it must be cleared together with the delete.
        m_tray = nullptr;
    }
    m_registrar->apply(local.hotKey);
}

void MiniWindowController::addTrayWhenThere()
{
    // Called on every refresh, so an existing item has to end it here; otherwise each tick would
    // add another.
    if (m_tray || m_automation || !m_model.local().menuBarItem)
        return;
    if (!(m_hooks.trayAvailable ? m_hooks.trayAvailable() : TrayIcon::available()))
        return;
    m_tray = new TrayIcon(this);
    connect(m_tray, &TrayIcon::clicked, this, &MiniWindowController::toggle);
}

void MiniWindowController::refreshIcons(bool force)
{
    // A tray that comes up after the app (a panel started later at login) gets the item on the next tick.
    addTrayWhenThere();
    // Read once, so that the app icon and the tray item are worked out from the same instant even
    // around midnight.
    const Instant now = m_model.clock()();
    if (m_dayIcon.refresh(m_model.calendar(), now, force)) {
        const DateParts parts = m_model.calendar().parts(now);
        m_iconMonth = parts.month;
        m_iconDay = parts.day;
    }
    if (m_tray) {
        // Compared with the tray's own day rather than m_iconDay, because the item may have been
        // added after the app icon was last drawn.
        const int day = m_model.calendar().parts(now).day;
        if (force || day != m_tray->day())
            m_tray->setDay(day);
    }
    // A key that another program held may have been let go since.
    if (m_registrar && !force)
        m_registrar->retryQuietly();
}

bool MiniWindowController::isShown() const
{
    return m_window && m_window->isVisible();
}

bool MiniWindowController::isKey() const
{
    return m_window && m_window->isActiveWindow();
}

// Clicking the tray item can take the focus away first, so that resignHook has closed the window
// before the click arrives here. The gate stops that click from opening it again: with the
// header's 0.25 s, a window hidden at 1000 ms stays hidden for a click at 1100 ms.
void MiniWindowController::toggle()
{
    if (isShown()) {
        close();
        return;
    }
    if (m_gate.mayShow())
        show();
}

// The gate hears of a hiding only when a visible window was hidden, so a repeated close() does not
// start its wait again.
void MiniWindowController::close()
{
    if (!isShown())
        return;
    m_window->hide();
    m_gate.hidden();
}

void MiniWindowController::build()
{
    m_window = new MiniWindow;
    QPointer<MiniWindowController> self(this);
    m_window->closeHook = [self] {
        if (self)
            self->close();
    };
    m_window->resignHook = [self] {
        // Decided on the next turn: the focus may only be passing between the window's own parts.
        QTimer::singleShot(0, self, [self] {
            // The automation window is shown without being activated, so it would fail the isKey()
            // test and close. The other tests are made afresh because the window may have been
            // hidden or become active again since the focus left.
            if (self && !self->m_automation && self->isShown() && !self->isKey())
                self->close();
        });
    };
    installToggleKey(*m_window);
    const auto toMain = [self] {
        if (!self)
            return;
        self->close();
        if (self->m_hooks.openMain)
            self->m_hooks.openMain();
    };
    // The actions belong to the window and keep the default window-wide shortcut context, so the
    // keys work whichever child of it has the focus.
    const auto addKey = [this](QKeyCombination keys, const std::function<void()>& run) {
        auto* action = new QAction(m_window);
        action->setShortcut(QKeySequence(keys));
        connect(action, &QAction::triggered, this, run);
        m_window->addAction(action);
    };
    addKey(Qt::CTRL | Qt::Key_0, toMain);
    addKey(Qt::CTRL | Qt::Key_L, [] { AppHub::focusInput(QStringLiteral("mini")); });
    m_window->setView(new MiniWindowView(m_model, m_tasks, toMain, [self] {
        if (!self)
            return;
        self->close();
        SettingsRequests::open(SettingsRoute{SettingsTab::General});
    }));
}

void MiniWindowController::installToggleKey(QWidget& host)
{
    auto* action = new QAction(&host);
    action->setObjectName(QStringLiteral("toggleMini"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_9));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, &MiniWindowController::toggle);
    // The shortcut takes effect only once the action is added to a widget; being a child of the
    // host is not enough.
    host.addAction(action);
}

// Each of the three inputs can be missing: no tray item or no known geometry for it, an item whose
// centre lies on no screen, or no primary screen. MiniPlacement::place() is handed the empty
// optionals and decides from what is left.
QRect MiniWindowController::placement() const
{
    std::optional<QRect> item;
    std::optional<MiniPlacement::Screen> itemScreen;
    if (m_tray) {
        item = m_tray->geometry();
        if (item) {
            if (const QScreen* screen = QGuiApplication::screenAt(item->center()))
                itemScreen = MiniPlacement::Screen{screen->geometry(), screen->availableGeometry()};
        }
    }
    std::optional<QRect> main;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        main = screen->availableGeometry();
    return MiniPlacement::place(item, itemScreen, main);
}

void MiniWindowController::show()
{
    if (!m_window)
        build();
    // Done on every show, as the tray item or the screens may have changed since the last one.
    m_window->setGeometry(placement());
    if (m_automation) {
        m_window->setAttribute(Qt::WA_ShowWithoutActivating);
        // Moves only the position, so the size from placement() is kept. The early return also
        // skips the tick, the activation and the request for input focus.
        m_window->move(-8000, -6000);
        m_window->show();
        return;
    }
    m_model.minuteTick();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // Put off to the next turn of the event loop, after show() and activateWindow() have returned.
    QTimer::singleShot(0, this, [] { AppHub::focusInput(QStringLiteral("mini")); });
}
