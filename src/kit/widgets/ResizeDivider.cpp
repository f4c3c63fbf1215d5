/*
 * Turns horizontal drags on a thin line into width changes through two callbacks, so the width
 * itself is stored by the caller. The line only paints; a sibling grip takes the pointer, and its
 * events arrive in eventFilter(). A press records the position, moves write the clamped width, and
 * a release clears both drag values.
 */
#include "kit/widgets/ResizeDivider.h"

#include "core/L.h"
#include "kit/widgets/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

ResizeDivider::ResizeDivider(
    std::function<double()> width, std::function<void(double)> setWidth, double lower, double upper, QWidget* parent)
    : QWidget(parent), m_width(std::move(width)), m_setWidth(std::move(setWidth)), m_lower(lower), m_upper(upper)
{
    setFixedWidth(1);
    // The grip is a sibling over the line, so it can reach 4 points beyond it without widening the layout.
    m_grip = new QWidget(parent);
    m_grip->setObjectName(QStringLiteral("resizeGrip"));
    m_grip->setCursor(Qt::SizeHorCursor);
    m_grip->setToolTip(L(QStringLiteral("ドラッグで幅を変更")));
    m_grip->installEventFilter(this);
    m_grip->show();
}

// With a range of 180 to 400 and a start of 300, a dx of 150 gives 400 and a dx of -200 gives 180.
double ResizeDivider::clamp(double start, double dx) const
{
    return std::min(m_upper, std::max(m_lower, start + dx));
}

void ResizeDivider::placeGrip()
{
    // In the parent's coordinates, as the grip is a sibling: 4 points left, the line's 1 and 4
    // right make 9.
    m_grip->setGeometry(x() - 4, y(), 9, height());
    m_grip->raise();
}

void ResizeDivider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Theme::current().separator);
}

void ResizeDivider::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    placeGrip();
}

void ResizeDivider::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeGrip();
}

bool ResizeDivider::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_grip)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton)
            return false;
        // Measured in global coordinates, so the divider moving under the pointer does not feed back.
        m_pressX = me->globalPosition().x();
        return true;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (!m_pressX)
            return false;
        const double dx = me->globalPosition().x() - *m_pressX;
        // The start width is read at the first move of at least 1 point, so a plain click writes
        // nothing. Later moves add the whole distance from the press to it, so overshooting a
        // limit causes no drift.
        if (!m_startWidth) {
            if (std::abs(dx) < 1)
                return true;
            m_startWidth = m_width();
        }
        m_setWidth(clamp(*m_startWidth, dx));
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressX.reset();
        m_startWidth.reset();
        return true;
    default:
        return false;
    }
}
