/*
 * Works out one light or dark scheme and puts it into the theme table, the application's style and
 * its palette. Three inputs meet in apply(): a forced scheme, the stored preference and the
 * desktop's last value, kept in m_desktop. The desktop value comes through m_reader, at
 * construction and again whenever the portal reports a change, while a preference change goes
 * straight to apply() and uses the kept value. With an injected reader the session bus is not
 * touched.
 */
#include "settings/widgets/AppearanceController.h"

#include "model/AppModel.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPalette>
#include <QStyle>
#include <QWidget>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
// A portal that does not answer at once is treated as absent: the window must never wait on it.
constexpr int kTimeoutMs = 500;

// The portal wraps the value in one or two variants, depending on its version.
std::optional<uint> unwrap(QVariant v)
{
    // Peels at most three variant layers, so a malformed reply cannot keep the loop going. A value
    // 1 inside two variants takes two rounds and comes out as 1; what is left must convert to an
    // unsigned number, or the result is none.
    for (int depth = 0; depth < 3 && v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>();
         ++depth)
        v = v.value<QDBusVariant>().variant();
    bool ok = false;
    const uint value = v.toUInt(&ok);
    return ok ? std::optional<uint>(value) : std::nullopt;
}

// The light palette is the current style's standard one, unchanged. The dark one starts from it
// and replaces roles, so a role not listed below keeps its standard colour.
QPalette palette(Theme::Scheme scheme)
{
    const Theme& t = scheme == Theme::Scheme::Dark ? Theme::dark() : Theme::light();
    QPalette p = QApplication::style()->standardPalette();
    if (scheme == Theme::Scheme::Light)
        return p;
    const QColor text(235, 235, 235);
    const QColor base(30, 30, 30);
    const QColor button(64, 64, 64);
    p.setColor(QPalette::Window, t.windowBackground);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, t.windowBackground);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, t.accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, button);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    p.setColor(QPalette::Light, QColor(90, 90, 90));
    p.setColor(QPalette::Midlight, QColor(75, 75, 75));
    p.setColor(QPalette::Mid, QColor(45, 45, 45));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Link, t.accent);
    // Setting a role without a group fills all groups, the disabled one included. The greyed text
    // therefore has to be set after the general text colours, or they would overwrite it.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    return p;
}

} // namespace

AppearanceController::AppearanceController(AppModel& model, SchemeReader reader, QObject* parent)
    : QObject(parent), m_model(model), m_reader(std::move(reader))
{
    if (!m_reader) {
        m_reader = &AppearanceController::readPortal;
        // Watching starts before the first read, so a change that arrives in between still leads
        // to another read.
        QDBusConnection::sessionBus().connect(kService,
                                              kPath,
                                              kInterface,
                                              QStringLiteral("SettingChanged"),
                                              this,
                                              SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    }
    m_desktop = m_reader();
    connect(&m_model, &AppModel::localChanged, this, &AppearanceController::apply);
    apply();
}

Theme::Scheme AppearanceController::resolve(LocalPrefs::Theme theme, std::optional<uint> desktop)
{
    switch (theme) {
    case LocalPrefs::Theme::Light:
        return Theme::Scheme::Light;
    case LocalPrefs::Theme::Dark:
        return Theme::Scheme::Dark;
    case LocalPrefs::Theme::Auto:
        break;
    }
    // An empty optional never equals 1, so a missing value gives light, as do 0, 2 and any number
    // not known here.
    return desktop == 1u ? Theme::Scheme::Dark : Theme::Scheme::Light;
}

std::optional<uint> AppearanceController::readPortal()
{
    // Each way of failing gives none: no session bus, an error reply or a timeout, a reply without
    // arguments, or a value that is not a number. The call blocks the calling thread for up to
    // kTimeoutMs.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    call << kNamespace << kKey;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return unwrap(reply.arguments().constFirst());
}

void AppearanceController::setForced(std::optional<Theme::Scheme> scheme)
{
    m_forced = scheme;
    apply();
}

// The signal's own value is ignored; reading again through m_reader keeps one path for getting and
// unwrapping the value.
void AppearanceController::desktopChanged()
{
    m_desktop = m_reader();
    apply();
}

void AppearanceController::portalSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant&)
{
    // The portal sends this signal for every setting it publishes, so others are filtered out
    // before the blocking read.
    if (nameSpace == kNamespace && key == kKey)
        desktopChanged();
}

void AppearanceController::apply()
{
    // A forced scheme wins over both the preference and the desktop. The desktop value counts only
    // when the preference is Auto.
    const Theme::Scheme scheme = m_forced.value_or(resolve(m_model.local().theme, m_desktop));
    // Must be taken before setScheme(), after which the two would always be equal.
    const bool changed = scheme != Theme::scheme();
    // The table first: views that take their colours again on the palette change read the new one.
    Theme::setScheme(scheme);
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // The style check covers the first run: if the wanted scheme is already the table's, nothing
    // has changed, yet the style and palette still have to be set. Later calls with the same
    // scheme skip this costly step.
    if (app && (changed || app->style()->name() != QLatin1String("fusion"))) {
        // The style goes first because palette() starts from the standard palette of the style in
        // use.
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(palette(scheme));
    }
    if (changed && app) {
        // Widgets that paint straight from the theme table may not react to a palette change, so
        // each one is asked to repaint.
        for (QWidget* w : QApplication::allWidgets())
            w->update();
    }
}
