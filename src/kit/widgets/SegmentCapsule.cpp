/*
 * Lays widgets out in a row without gaps and paints the capsule, then the pill, beneath them,
 * since a parent paints before its children. paintEvent() takes the pill from the virtual
 * pillRect(), so a subclass can place it elsewhere. The mask is rebuilt on each resize.
 */
#include "kit/widgets/SegmentCapsule.h"

#include "kit/widgets/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

SegmentCapsule::SegmentCapsule(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SegmentCapsule::addWidget(QWidget* widget)
{
    m_layout->addWidget(widget, 0, Qt::AlignVCenter);
}

void SegmentCapsule::setPillBehind(QWidget* widget)
{
    m_pill = widget;
    update();
}

QRectF SegmentCapsule::pillRect() const
{
    // A 40 by 24 widget at (0, 0) gives a 36 by 20 pill at (2, 2).
    return m_pill ? QRectF(m_pill->geometry()).adjusted(2, 2, -2, -2) : QRectF();
}

void SegmentCapsule::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath capsule;
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(capsule, Theme::withOpacity(theme.secondary, 0.14));
    // Invalid without a pill widget, and also when that widget is 4 points or less in width or
    // height.
    if (const QRectF pr = pillRect(); pr.isValid()) {
        QPainterPath pill;
        pill.addRoundedRect(pr, pr.height() / 2, pr.height() / 2);
        p.fillPath(pill, Theme::withOpacity(theme.secondary, 0.32));
    }
}

void SegmentCapsule::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Children are clipped to the capsule, so the hover shade of the end segments follows its round ends.
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    setMask(QRegion(capsule.toFillPolygon().toPolygon()));
}
