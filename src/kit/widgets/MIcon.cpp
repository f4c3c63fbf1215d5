/*
 * Draws a named icon as text. paintEvent() asks MaterialSymbols for the font and passes the result
 * to the static draw(), which other widgets can call with their own painter and rectangle. An
 * empty font selects the bullet.
 */
#include "kit/widgets/MIcon.h"

#include "kit/widgets/MaterialSymbols.h"
#include "kit/widgets/UIType.h"

#include <QPainter>
#include <cmath>

MIcon::MIcon(const QString& name, double size, bool fill, double weight, QWidget* parent)
    : QWidget(parent), m_name(name), m_size(size), m_fill(fill), m_weight(weight)
{
    // Rounded up so that a fractional size still fits: 17.5 gives a side of 18.
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize MIcon::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(m_size));
    return QSize(side, side);
}

void MIcon::draw(
    QPainter& painter, const QRectF& rect, const QString& name, double size, const std::optional<QFont>& iconFont)
{
    // Only the font is changed here and it is restored afterwards; the colour is the caller's pen.
    painter.save();
    if (iconFont) {
        painter.setFont(*iconFont);
        painter.drawText(rect, Qt::AlignCenter, MaterialSymbols::glyph(name));
    } else {
        painter.setFont(UIType::systemFont(size));
        painter.drawText(rect, Qt::AlignCenter, QStringLiteral("\u2022"));
    }
    painter.restore();
}

void MIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(palette().color(foregroundRole()));
    draw(p, QRectF(0, 0, m_size, m_size), m_name, m_size, MaterialSymbols::font(m_size, m_fill, m_weight));
}
