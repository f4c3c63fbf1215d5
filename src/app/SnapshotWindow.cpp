/*
 * Copies the active colours over the inactive ones at construction and after each palette change.
 */
#include "app/SnapshotWindow.h"

#include <QEvent>

SnapshotWindow::SnapshotWindow(QWidget* parent) : MainWindow(parent)
{
    drawAsActive();
}

void SnapshotWindow::changeEvent(QEvent* event)
{
    MainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        drawAsActive();
}

void SnapshotWindow::drawAsActive()
{
    QPalette pal = palette();
    bool changed = false;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        if (pal.brush(QPalette::Inactive, r) != pal.brush(QPalette::Active, r)) {
            pal.setBrush(QPalette::Inactive, r, pal.brush(QPalette::Active, r));
            changed = true;
        }
    }
    // setPalette() raises another PaletteChange and so re-enters changeEvent(); setting only on a
    // difference ends that loop.
    if (changed)
        setPalette(pal);
}
