/*
 * Connects a view to the permission states in both directions: the timer and the app's activation
 * ask Permissions to refresh, and the signals of Permissions run the redraw.
 */
#include "permissions/widgets/PermissionWatch.h"

#include "permissions/Permissions.h"

#include <QGuiApplication>
#include <QWidget>

PermissionWatch::PermissionWatch(Permissions& permissions, QWidget* view, std::function<void()> redraw) : QObject(view)
{
    // The view is the context object, so these connections end with it and the redraw cannot run
    // on a destroyed view.
    for (auto signal : {&Permissions::statesChanged, &Permissions::requestingChanged, &Permissions::noPromptChanged})
        connect(&permissions, signal, view, redraw);
    m_tick.setInterval(kTickMs);
    connect(&m_tick, &QTimer::timeout, this, [&permissions] { permissions.refresh(); });
    m_tick.start();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [&permissions](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            permissions.refresh();
    });
    // Comes last so that a signal emitted by this first refresh already finds the redraw
    // connected.
    permissions.refresh();
}
