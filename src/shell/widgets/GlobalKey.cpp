#include "shell/widgets/GlobalKey.h"

#include "shell/widgets/X11KeyGrab.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

GlobalKey::GlobalKey(QObject* parent) : QObject(parent)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (!screens.rem)
        return;
    m_grab = std::make_unique<X11KeyGrab>(connection, screens.data->root);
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
    if (!m_grab || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    if (!m_grab->matches(press->detail, press->state))
        return false;
    // The press arrives inside the platform's event dispatch; the window work waits for the next turn.
    QMetaObject::invokeMethod(this, &GlobalKey::pressed, Qt::QueuedConnection);
    return true;
}
