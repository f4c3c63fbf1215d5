/*
 * Ties the calendar window to the process through Qt's close, quit and activation signals and the
 * preferences store. The frame is written at the moment the window closes or the app quits, and
 * read back on request. Onboarding takes two calls: the decision, which also sets the held-back
 * permission kinds, and later the sheet. Reloads pass through a single timer that merges bursts of
 * activations.
 */
#include "app/ShellLife.h"

#include "app/AppDelegate.h"
#include "permissions/Onboarding.h"
#include "permissions/Permissions.h"
#include "permissions/widgets/OnboardingView.h"
#include "settings/PrefsStore.h"
#include "shell/DayTicks.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDialog>
#include <QEvent>
#include <QJsonValue>
#include <utility>

ShellLife::ShellLife(QWidget& window, PrefsStore& prefs, bool automation, QObject* parent)
    : QObject(parent), m_window(window), m_prefs(prefs), m_automation(automation)
{
    // The window's close button hides it; the app ends only when asked to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    // In automation mode neither trigger is installed, so a scripted run does not touch the saved
    // frame.
    if (!automation) {
        window.installEventFilter(this);
        connect(qApp, &QCoreApplication::aboutToQuit, this, &ShellLife::saveFrame);
    }
}

void ShellLife::restoreFrame()
{
    if (m_automation)
        return;
    const QJsonValue stored = m_prefs.value(QString::fromLatin1(kFrameKey));
    // The geometry is binary, so it is stored as Base64 text; a value of another type is ignored
    // and the window keeps its place.
    if (stored.isString())
        m_window.restoreGeometry(QByteArray::fromBase64(stored.toString().toLatin1()));
}

void ShellLife::saveFrame()
{
    // A hidden window was already saved when it closed, so quitting later must not overwrite that
    // frame.
    if (m_automation || !m_window.isVisible())
        return;
    m_prefs.setValue(QString::fromLatin1(kFrameKey), QString::fromLatin1(m_window.saveGeometry().toBase64()));
}

bool ShellLife::eventFilter(QObject* watched, QEvent* event)
{
    // Taken just before the window goes, while its frame is still the one on screen.
    if (watched == &m_window && event->type() == QEvent::Close)
        saveFrame();
    // The event is only observed; returning true would swallow the close and keep the window open.
    return false;
}

bool ShellLife::decideOnboarding(const QStringList& arguments)
{
    const Permissions& permissions = Permissions::shared();
    const PermissionState calendars = permissions.state(PermissionKind::Calendars);
    const PermissionState reminders = permissions.state(PermissionKind::Reminders);
    const QJsonValue stored = m_prefs.value(QString::fromLatin1(Onboarding::kDismissedKey));
    // A stored value that is not a string is passed as no value, the same as a sheet that was
    // never dismissed.
    const bool offer = Onboarding::shouldOffer(
        m_automation,
        Onboarding::launchedAsLoginItem(arguments),
        Onboarding::dismissedHere(stored.isString() ? std::optional(stored.toString()) : std::nullopt),
        calendars,
        reminders);
    if (offer)
        Permissions::held() = Onboarding::kindsToHold(true, calendars, reminders);
    return offer;
}

void ShellLife::showOnboarding(QWidget& parent)
{
    // The QPointer becomes null when the dialog is destroyed, which lets the sheet be shown again.
    if (m_onboarding)
        return;
    if (!parent.isVisible())
        AppDelegate::present(&parent);
    m_onboarding = OnboardingView::showSheet(Permissions::shared(), &parent, [this] {
        // No stamp means nothing is stored, so this dismissal is not remembered.
        if (const std::optional<QString> stamp = Onboarding::markDismissed(m_automation))
            m_prefs.setValue(QString::fromLatin1(Onboarding::kDismissedKey), *stamp);
    });
}

// Call it once: each further call would add another set of connections.
void ShellLife::reloadOnActivation(std::function<void()> reload, int settleMs)
{
    m_reload = std::move(reload);
    m_activation.setSingleShot(true);
    m_activation.setInterval(settleMs);
    connect(&m_activation, &QTimer::timeout, this, [this] {
        if (m_reload)
            m_reload();
    });
    // A window shown at launch comes to the front right after the launch loaded everything: that first
    // activation reads nothing again. Started out of sight, the first activation is a return like any other.
    m_returned = !m_window.isVisible();
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // The exchange runs only for an activation, since && stops at other states. It sets the
        // flag and yields its old value, so a first activation with the flag still false is
        // swallowed and later ones pass.
        if (state == Qt::ApplicationActive && std::exchange(m_returned, true))
            activated();
    });
}

void ShellLife::activated()
{
    // start() restarts a running timer: with 500 ms, activations at 0, 200 and 400 ms give one
    // reload at 900 ms.
    if (!m_automation && m_reload)
        m_activation.start();
}

void ShellLife::watchSystem(DayTicks& ticks)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    // The string-based SLOT() signatures are checked at run time only, so renaming a slot in
    // DayTicks or changing its parameters breaks these connections without a compile error. The
    // login service sends true before sleep and false after waking.
    bus.connect(QStringLiteral("org.freedesktop.login1"),
                QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"),
                QStringLiteral("PrepareForSleep"),
                &ticks,
                SLOT(prepareForSleep(bool)));
    bus.connect(QStringLiteral("org.freedesktop.timedate1"),
                QStringLiteral("/org/freedesktop/timedate1"),
                QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"),
                &ticks,
                SLOT(timedateChanged(QString, QVariantMap, QStringList)));
}
