/*
 * Paints and places a popover whose arrow points left at its control. The constructor reserves
 * room for the arrow in the layout margins, and showBeside() sizes, positions and shows the
 * widget. paintEvent() then draws the body to the right of that reserved strip.
 */
#include "editor/widgets/RepeatSidePopover.h"

#include "kit/widgets/Theme.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>

namespace {

constexpr double kCorner = 10;

} // namespace

RepeatSidePopover::RepeatSidePopover(QWidget* content, QWidget* parent, const QString& name, QMargins padding)
    : ArrowPopover(content, parent, name, padding)
{
    // The arrow takes room on the leading side instead of above.
    layout()->setContentsMargins(padding + QMargins(kArrow, 0, 0, 0));
}

void RepeatSidePopover::showBeside(QWidget* anchor)
{
    // The size has to be settled first, because the centring below uses height().
    adjustSize();
    QPoint at = anchor->mapToGlobal(QPoint(anchor->width(), anchor->height() / 2 - height() / 2));
    if (const QScreen* screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires, when the popover is taller than the screen.
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(at);
    show();
}

void RepeatSidePopover::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(kArrow + 0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(body, kCorner, kCorner);
    const double cy = height() / 2.0;
    QPainterPath arrow;
    // The arrow's base lies one pixel inside the body, so the union leaves no seam.
    arrow.moveTo(body.left() + 1, cy - kArrow);
    arrow.lineTo(0.5, cy);
    arrow.lineTo(body.left() + 1, cy + kArrow);
    arrow.closeSubpath();
    shape = shape.united(arrow);
    p.fillPath(shape, theme.windowBackground);
    p.setPen(QPen(theme.separator, 1));
    p.drawPath(shape);
}
