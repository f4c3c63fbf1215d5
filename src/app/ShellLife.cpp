#include "app/ShellLife.h"

#include "app/AppDelegate.h"
#include "permissions/Onboarding.h"
#include "permissions/Permissions.h"
#include "permissions/widgets/OnboardingView.h"
#include "settings/PrefsStore.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QJsonValue>

ShellLife::ShellLife(QWidget& window, PrefsStore& prefs, bool automation, QObject* parent)
    : QObject(parent), m_window(window), m_prefs(prefs), m_automation(automation)
{
    // The window's close button hides it; the app ends only when asked to quit.
    QApplication::setQuitOnLastWindowClosed(false);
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
    if (stored.isString())
        m_window.restoreGeometry(QByteArray::fromBase64(stored.toString().toLatin1()));
}

void ShellLife::saveFrame()
{
    if (m_automation || !m_window.isVisible())
        return;
    m_prefs.setValue(QString::fromLatin1(kFrameKey), QString::fromLatin1(m_window.saveGeometry().toBase64()));
}

bool ShellLife::eventFilter(QObject* watched, QEvent* event)
{
    // Taken just before the window goes, while its frame is still the one on screen.
    if (watched == &m_window && event->type() == QEvent::Close)
        saveFrame();
    return false;
}

bool ShellLife::decideOnboarding(const QStringList& arguments)
{
    const Permissions& permissions = Permissions::shared();
    const PermissionState calendars = permissions.state(PermissionKind::Calendars);
    const PermissionState reminders = permissions.state(PermissionKind::Reminders);
    const QJsonValue stored = m_prefs.value(QString::fromLatin1(Onboarding::kDismissedKey));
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
    if (m_onboarding)
        return;
    if (!parent.isVisible())
        AppDelegate::present(&parent);
    m_onboarding = OnboardingView::showSheet(Permissions::shared(), &parent, [this] {
        if (const std::optional<QString> stamp = Onboarding::markDismissed(m_automation))
            m_prefs.setValue(QString::fromLatin1(Onboarding::kDismissedKey), *stamp);
    });
}
