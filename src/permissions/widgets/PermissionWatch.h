#pragma once

#include <QTimer>
#include <functional>

class Permissions;
class QWidget;

/// Keeps a permission view current: re-reads the states now, every 2 seconds and whenever the app becomes
/// active (a grant made in the desktop's settings then shows while the view is open), and runs `redraw`
/// whenever a published state, request or prompt flag changes.
class PermissionWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickMs = 2000;
    PermissionWatch(Permissions& permissions, QWidget* view, std::function<void()> redraw);

private:
    QTimer m_tick;
};
