/*
 * Draws its own copy of the dragged card in a separate widget, which lets it lie over its siblings
 * and carry a shadow effect.
 */
#include "views/timegrid/widgets/LiftedBlock.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

LiftedBlock::LiftedBlock(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("liftedBlock"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 64));
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    setGraphicsEffect(shadow);
    hide();
}

void LiftedBlock::lift(const std::optional<EventBlock>& block)
{
    const bool wasShown = m_block.has_value();
    m_block = block;
    if (!m_block) {
        if (wasShown)
            hide();
        return;
    }
    setGeometry(m_block->geometry());
    if (!wasShown) {
        show();
        raise();
    }
    update();
}

void LiftedBlock::paintEvent(QPaintEvent*)
{
    if (!m_block)
        return;
    QPainter p(this);
    // The card paints in the parent's coordinates: for a widget at (100, 50), the shift by (-100,
    // -50) brings its area to (0, 0).
    p.translate(-pos());
    m_block->paint(p);
}
