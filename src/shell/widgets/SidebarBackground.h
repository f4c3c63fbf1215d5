#pragma once

#include <QWidget>

class QPainter;

/// The opaque ground of the sidebar, the agenda's pinned headers and the mini window.
class SidebarBackground : public QWidget {
    Q_OBJECT
public:
    explicit SidebarBackground(QWidget* parent = nullptr);
    /// Fills `rect` with the ground: the window background with the under-page background at 0.5 over it.
    static void paint(QPainter& painter, const QRectF& rect);
    static QColor color();

protected:
    void paintEvent(QPaintEvent* event) override;
};
