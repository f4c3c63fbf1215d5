/*
 * Keeps the hover flag for the agenda's chips and rows and passes their mouse gestures to the
 * model with the event and day they stand for. Painting is left to subclasses, which read the flag
 * or react in hoverChanged; that hook runs after the flag is set and before the repaint is asked
 * for. A left press acts at once, without waiting for a possible double click.
 */
#include "shell/widgets/AgendaItem.h"

#include "model/AppModel.h"
#include "views/widgets/EventGestures.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

AgendaItem::AgendaItem(AppModel& model, const EventInfo& event, Instant day, QWidget* parent)
    : QWidget(parent), m_model(model), m_event(event), m_day(day)
{
    setAttribute(Qt::WA_Hover);
    setToolTip(m_model.calendarName(m_event));
}

QColor AgendaItem::eventColour() const
{
    const Color c = m_model.color(m_event);
    return QColor::fromRgbF(
        static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a));
}

void AgendaItem::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_hover = true;
    hoverChanged();
    update();
}

void AgendaItem::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hover = false;
    hoverChanged();
    update();
}

void AgendaItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_model.showFromAgenda(m_event, m_day);
}

void AgendaItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the first click of a pair as a normal press, so mousePressEvent has normally run
    // before this.
    if (event->button() != Qt::LeftButton)
        return;
    // The model rebuilds the agenda on the way; what is needed is copied first.
    AppModel& model = m_model;
    const EventInfo shown = m_event;
    model.showFromAgenda(shown, m_day);
    model.setEditingEvent(shown);
}

void AgendaItem::contextMenuEvent(QContextMenuEvent* event)
{
    EventGestures::eventContextMenu(m_model, m_event, this, event->globalPos());
}
