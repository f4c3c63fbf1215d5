/*
 * A frameless tool window that holds one view and leaves hiding to its owner. Close requests and
 * Escape both run closeHook, and losing activation runs resignHook; an unset hook is skipped.
 */
#include "shell/widgets/MiniWindow.h"

#include "shell/MiniPlacement.h"
#include "shell/widgets/MiniWindowView.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

MiniWindow::MiniWindow(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Not a pop-up: a pop-up's keyboard grab would swallow the global key that hides it again.
    setObjectName(QStringLiteral("mini"));
    setFixedSize(MiniPlacement::kSize);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
}

void MiniWindow::setView(MiniWindowView* view)
{
    m_view = view;
    view->setParent(this);
    layout()->addWidget(view);
}

void MiniWindow::closeEvent(QCloseEvent* event)
{
    // Refusing the event keeps the window and its view alive; whether it disappears is up to the
    // hook.
    event->ignore();
    if (closeHook)
        closeHook();
}

void MiniWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (closeHook)
            closeHook();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MiniWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event comes on gaining activation as well, so only the inactive state counts.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && resignHook)
        resignHook();
}
