/*
 * Builds a one-widget pop-up whose body and arrow are painted by hand on a translucent window.
 * showUnder() sizes and places the window, and paintEvent() joins the rounded body and a triangle
 * into one outline. Any hide ends in hideEvent(), the one place that emits closed(), so Escape
 * only needs to call close().
 */
#include "kit/widgets/ArrowPopover.h"

#include "kit/widgets/Theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

ArrowPopover::ArrowPopover(QWidget* content, QWidget* parent, const QString& name, QMargins padding)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding + QMargins(0, kArrow, 0, 0));
    content->setParent(this);
    content->setAttribute(Qt::WA_MacShowFocusRect, false);
    layout->addWidget(content);
}

void ArrowPopover::showUnder(QWidget* anchor)
{
    // The size must be settled first, because the centring below uses width().
    adjustSize();
    QPoint at = anchor->mapToGlobal(QPoint(anchor->width() / 2 - width() / 2, anchor->height()));
    if (const QScreen* screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        // On a screen spanning x 0 to 1439, a 300-wide popover keeps x within 0 to 1139. The max()
        // stops the upper bound from falling below the lower one, which std::clamp does not allow.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
    }
    move(at);
    show();
}

void ArrowPopover::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(0.5, kArrow + 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(body, 10, 10);
    const double cx = width() / 2.0;
    QPainterPath arrow;
    // The arrow's base lies 1 point inside the body, so united() merges the two without a line
    // between them.
    arrow.moveTo(cx - kArrow, body.top() + 1);
    arrow.lineTo(cx, 0.5);
    arrow.lineTo(cx + kArrow, body.top() + 1);
    arrow.closeSubpath();
    shape = shape.united(arrow);
    p.fillPath(shape, theme.windowBackground);
    p.setPen(QPen(theme.separator, 1));
    p.drawPath(shape);
}

void ArrowPopover::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    Q_EMIT closed();
}

void ArrowPopover::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}
