/*
 * Fills the ground in two layers taken from the current theme, and offers the same blend as a
 * single colour for callers that cannot paint twice.
 */
#include "shell/widgets/SidebarBackground.h"

#include "kit/widgets/Theme.h"

#include <QPainter>

SidebarBackground::SidebarBackground(QWidget* parent) : QWidget(parent)
{
    // Qt then skips erasing the widget before a paint, so paintEvent has to cover the whole of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SidebarBackground::paint(QPainter& painter, const QRectF& rect)
{
    const Theme& theme = Theme::current();
    painter.fillRect(rect, theme.windowBackground);
    painter.fillRect(rect, Theme::withOpacity(theme.underPageBackground, 0.5));
}

QColor SidebarBackground::color()
{
    const Theme& theme = Theme::current();
    const QColor a = theme.windowBackground;
    const QColor b = theme.underPageBackground;
    // The layer's own alpha is halved as well. With an opaque layer t is 0.5, so channels of 1.0
    // and 0.8 mix to 0.9; with an alpha of 0.5 t is 0.25 and the mix is 0.95.
    const double t = 0.5 * b.alphaF();
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - t) + b.redF() * t),
                            static_cast<float>(a.greenF() * (1 - t) + b.greenF() * t),
                            static_cast<float>(a.blueF() * (1 - t) + b.blueF() * t));
}

void SidebarBackground::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, rect());
}
