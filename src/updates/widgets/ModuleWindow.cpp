/*
 * Positions and raises windows for the modules; centring goes by the outer frame, title bar
 * included, and does nothing without a screen.
 */
#include "updates/widgets/ModuleWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void ModuleWindow::centre(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void ModuleWindow::bringForward(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}
