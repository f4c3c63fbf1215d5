/*
 * Paints a snapshot at an opacity that an animation drives from 1 to 0, repainting at each step,
 * and deletes itself through the event loop at the end.
 */
#include "views/widgets/CrossFade.h"

#include <QPainter>
#include <QVariantAnimation>

// The parent is that of `over`, so the picture outlives the widget it was taken from.
CrossFade::CrossFade(const QPixmap& picture, QWidget* over) : QWidget(over->parentWidget()), m_picture(picture)
{
    setObjectName(QStringLiteral("crossFade"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(over->geometry());
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(kDurationMs);
    m_fade->setEasingCurve(QEasingCurve::OutCubic);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_opacity = v.toDouble();
        update();
    });
    connect(m_fade, &QVariantAnimation::finished, this, &QObject::deleteLater);
    show();
    raise();
    m_fade->start();
}

void CrossFade::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setOpacity(m_opacity);
    p.drawPixmap(0, 0, m_picture);
}
