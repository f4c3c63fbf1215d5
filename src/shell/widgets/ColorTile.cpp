/*
 * Paints a round colour button, with a ring around it when selected. Colour and selection are
 * fixed at construction, so showing another choice takes a new tile.
 */
#include "shell/widgets/ColorTile.h"

#include "kit/widgets/Theme.h"

#include <QPainter>

ColorTile::ColorTile(const QColor& color, bool selected, QWidget* parent)
    : QAbstractButton(parent), m_color(color), m_selected(selected)
{
    setFixedSize(kSide, kSide);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void ColorTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double radius = kDiameter / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(centre, radius, radius);
    if (m_selected) {
        // A 3-point ring on a circle 4 points outside the colour.
        QPen ring(Theme::current().primary, 3);
        p.setPen(ring);
        p.setBrush(Qt::NoBrush);
        // The pen is centred on radius 16 + 2.5 = 18.5 and covers 17 to 20: a gap of 1 to the
        // colour, and the outer edge just touches the 40-point square.
        p.drawEllipse(centre, radius + 2.5, radius + 2.5);
    }
}
