#include "shell/widgets/GlobalKey.h"

#include "shell/widgets/X11KeyGrab.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace {

// A held key repeats every few dozen milliseconds; a press later than this after the last one is a new press even
// when its release never arrived.
constexpr std::uint32_t kRepeatGapMs = 1000;

xcb_connection_t* appConnection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

std::uint32_t firstRoot(xcb_connection_t* connection)
{
    if (!connection)
        return 0;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return screens.rem ? screens.data->root : 0;
}

} // namespace

GlobalKey::GlobalKey(QObject* parent) : GlobalKey(appConnection(), firstRoot(appConnection()), parent) {}

GlobalKey::GlobalKey(xcb_connection_t* connection, std::uint32_t root, QObject* parent) : QObject(parent)
{
    if (!connection || root == 0)
        return;
    m_grab = std::make_unique<X11KeyGrab>(connection, root);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

GlobalKey::~GlobalKey()
{
    if (QCoreApplication* app = QCoreApplication::instance(); app && m_grab)
        app->removeNativeEventFilter(this);
}

bool GlobalKey::grab(QKeyCombination keys)
{
    return m_grab && m_grab->grab(keys);
}

void GlobalKey::release()
{
    if (m_grab)
        m_grab->release();
}

bool GlobalKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_grab || !m_grab->holding() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (type == XCB_KEY_RELEASE) {
        // The modifiers may be let go first: the key alone says it is up.
        if (key->detail == m_grab->keycode()) {
            m_down = false;
            m_releasedAt = key->time;
        }
        return false;
    }
    if (!m_grab->matches(key->detail, key->state))
        return false;
    // A held key would show and hide the window over and over.
    if (repeats(key->time))
        return true;
    // The press arrives inside the platform's event dispatch; the window work waits for the next turn.
    QMetaObject::invokeMethod(this, &GlobalKey::pressed, Qt::QueuedConnection);
    return true;
}

bool GlobalKey::repeats(std::uint32_t time)
{
    // The server repeats a held key as a release and a press at the same time, or (with detectable repeat) as
    // presses without releases.
    const bool repeat = (m_releasedAt && *m_releasedAt == time) || (m_down && time - m_pressedAt < kRepeatGapMs);
    m_down = true;
    m_pressedAt = time;
    return repeat;
}
