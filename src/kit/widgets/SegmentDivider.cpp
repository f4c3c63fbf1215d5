/*
 * Paints a faint vertical line, centred in height, and lets mouse events through to what lies
 * beneath.
 */
#include "kit/widgets/SegmentDivider.h"

#include "kit/widgets/Theme.h"

#include <QPainter>

SegmentDivider::SegmentDivider(QWidget* parent) : QWidget(parent)
{
    setFixedSize(1, 18);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SegmentDivider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(QRectF(0, (height() - 18) / 2.0, 1, 18), Theme::withOpacity(Theme::current().secondary, 0.3));
}
