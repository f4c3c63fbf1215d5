/*
 * Keeps one tray item whose picture is drawn from a day number. The first call of setDay makes the
 * item visible, so the owner makes that call before expecting clicks or a position. A theme change
 * draws the same day again in the new text colour.
 */
#include "shell/widgets/TrayIcon.h"

#include "core/AppInfo.h"
#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "shell/widgets/DayIcon.h"

#include <QIcon>
#include <QKeySequence>
#include <QPixmap>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QObject* parent) : QObject(parent)
{
    m_item = new QSystemTrayIcon(this);
    m_item->setToolTip(L(QStringLiteral("%@ のミニウインドウ（%@）"),
                         AppInfo::displayName(),
                         QKeySequence(Qt::CTRL | Qt::Key_9).toString(QKeySequence::NativeText)));
    connect(m_item, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Other reasons, such as a context or middle click, are ignored.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            Q_EMIT clicked();
    });
    ThemeSignal::follow(this, [this] {
        // Zero means no day has been set yet; drawing then would show the item too early.
        if (m_day > 0)
            setDay(m_day);
    });
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::setDay(int day)
{
    m_day = day;
    // Trays draw no template images: the page takes the text colour of the app's appearance.
    QIcon icon;
    // One picture for normal screens and one at double scale, from which QIcon picks.
    for (const double scale : {1.0, 2.0})
        icon.addPixmap(QPixmap::fromImage(DayIcon::trayImage(day, Theme::current().primary, scale)));
    m_item->setIcon(icon);
    m_item->show();
}

std::optional<QRect> TrayIcon::geometry() const
{
    const QRect r = m_item->geometry();
    // An empty rectangle means the position is unknown, and callers get no value instead of a
    // place at the origin.
    if (r.isEmpty())
        return std::nullopt;
    return r;
}
