/*
 * Draws one timed event as a single line and passes its pointer input on. A left press sets
 * m_pressAt, which the move and release handlers require; the release clears it. Press, release,
 * double click and context menu go to the shared event gestures, while moves go to the day drag if
 * there is one. Hovering tints the ground and gives the title area its full-text tip.
 */
#include "views/month/widgets/MonthTimedRow.h"

#include "kit/widgets/HoverTipLayer.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/EventText.h"
#include "views/month/MonthLayout.h"
#include "views/widgets/EventDayDrag.h"
#include "views/widgets/EventGestures.h"
#include "views/widgets/EventLook.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kInset = 5;
constexpr double kSpacing = 5;
constexpr double kDot = 7;

} // namespace

MonthTimedRow::MonthTimedRow(
    AppModel& model, const EventInfo& event, EventDayDrag* drag, double cellOpacity, QWidget* parent)
    : QWidget(parent), m_model(model), m_event(event), m_drag(drag), m_cellOpacity(cellOpacity)
{
    const bool ghost = EventLook::isGhost(event);
    // With this attribute Qt delivers the mouse to the widget beneath, so the handlers below don't
    // run for a ghost.
    setAttribute(Qt::WA_TransparentForMouseEvents, ghost);
    if (!ghost) {
        QString tip = displayTitle(event);
        if (event.location)
            tip += QLatin1Char('\n') + *event.location;
        setToolTip(tip);
    }
}

double MonthTimedRow::rowHeight()
{
    return 17 * UIType::scale();
}

QString MonthTimedRow::timeText() const
{
    if (m_model.prefs().showEndTime)
        return MonthLayout::shortRange(m_event, m_model.calendar());
    return clockText(m_event.start, m_model.calendar());
}

double MonthTimedRow::rowOpacity() const
{
    double o = 1;
    // Being moved wins over being dimmed; the two factors never combine. A dimmed, unselected
    // event in a cell of opacity 0.7 is drawn at 0.45 × 0.7 = 0.315.
    if (m_model.isMoving(m_event))
        o = 0.35;
    else if (EventLook::isDimmed(m_model, m_event) && !EventLook::isSelected(m_model, m_event))
        o = 0.45;
    return o * m_cellOpacity;
}

QColor MonthTimedRow::ground() const
{
    // Tested before the hover, so a selected row keeps its event colour under the pointer.
    if (EventLook::isGhost(m_event) || EventLook::isSelected(m_model, m_event))
        return Theme::withOpacity(EventLook::color(m_model, m_event), 0.28);
    if (m_hover)
        return Theme::withOpacity(Theme::current().accent, 0.08);
    return Qt::transparent;
}

void MonthTimedRow::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(rowOpacity());
    const QRectF r = rect();
    if (const QColor g = ground(); g.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(r, 3, 3);
        p.fillPath(path, g);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(EventLook::color(m_model, m_event));
    p.drawEllipse(QRectF(kInset, (r.height() - kDot) / 2, kDot, kDot));

    const QFont font = UIType::note();
    const QFontMetricsF fm(font);
    p.setFont(font);
    // Drawing text at a point places its baseline there. In a row 17 high, a font of height 13 and
    // ascent 10 gives (17 − 13) / 2 + 10 = 12.
    const double baseline = (r.height() - fm.height()) / 2 + fm.ascent();
    p.setPen(theme.secondary);
    p.drawText(QPointF(kInset + kDot + kSpacing, baseline), timeText());
    p.setPen(theme.primary);
    const QRectF title = titleRect();
    p.drawText(QPointF(title.left(), baseline), fm.elidedText(displayTitle(m_event), Qt::ElideRight, title.width()));
}

QRectF MonthTimedRow::titleRect() const
{
    // The time is never cut: the title takes what is left.
    const double x = kInset + kDot + kSpacing + QFontMetricsF(UIType::note()).horizontalAdvance(timeText()) + kSpacing;
    // With a time 30 wide, x is 5 + 7 + 5 + 30 + 5 = 52, and a row 100 wide leaves the title 100 −
    // 5 − 52 = 43. In a row too narrow for the time the width stops at 0 instead of going
    // negative.
    return QRectF(x, 0, std::max(0.0, width() - kInset - x), height());
}

void MonthTimedRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        // The event menu joins the shared gestures with the event commands.
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressAt = event->position();
    EventGestures::eventPressed(m_model, m_event, event->modifiers());
    if (m_drag)
        m_drag->press(m_event, event->globalPosition());
}

void MonthTimedRow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressAt && m_drag)
        m_drag->move(event->globalPosition());
}

void MonthTimedRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressAt) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Measured before the reset, as it needs the press point.
    const QPointF moved = event->position() - *m_pressAt;
    m_pressAt.reset();
    if (m_drag)
        m_drag->release();
    EventGestures::eventReleased(m_model, m_event, event->modifiers(), moved);
}

void MonthTimedRow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Qt sends the second press of a double click as this event, not as a press. With m_pressAt
    // empty, the release that follows goes to the base class and is not reported as another click.
    m_pressAt.reset();
    EventGestures::eventDoubleClicked(m_model, m_event);
}

void MonthTimedRow::contextMenuEvent(QContextMenuEvent* event)
{
    EventGestures::eventContextMenu(m_model, m_event, this, event->globalPos());
}

void MonthTimedRow::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    if (!m_titleArea) {
        m_titleArea = new QWidget(this);
        m_titleArea->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_titleArea->show();
    }
    // Set again on each hover, because the row's width and the time text may have changed since
    // the last one.
    m_titleArea->setGeometry(titleRect().toRect());
    // No tip is started while a day move is shown. Leaving makes no such test, so a tip from
    // before the drag is ended too.
    if (!m_model.dayMove())
        fullTextOnHover(m_titleArea, displayTitle(m_event), true);
    update();
    QWidget::enterEvent(event);
}

void MonthTimedRow::leaveEvent(QEvent* event)
{
    m_hover = false;
    if (m_titleArea)
        fullTextOnHover(m_titleArea, displayTitle(m_event), false);
    update();
    QWidget::leaveEvent(event);
}
