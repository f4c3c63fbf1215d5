/*
 * Turns a left-button drag on an event into a preview of moving that event by whole days. A press
 * stores the event and the start point, moves past a threshold publish the day distance to the
 * model, and the release withdraws it. Watched bars feed these three steps through an event
 * filter, which never consumes the input.
 */
#include "views/month/widgets/MonthEventDrag.h"

#include "model/AppModel.h"
#include "views/widgets/BarView.h"
#include "views/widgets/EventLook.h"

#include <QLineF>
#include <QMouseEvent>

MonthEventDrag::MonthEventDrag(AppModel& model, DayAt dayAt, QObject* parent)
    : QObject(parent), m_model(model), m_dayAt(std::move(dayAt))
{
}

void MonthEventDrag::press(const EventInfo& event, QPointF global)
{
    m_event.reset();
    m_dragging = false;
    m_days.reset();
    // The state is cleared before this test, so a refused press leaves m_event empty and the moves
    // that follow return at once.
    if (!EventLook::isWritable(m_model, event) || EventLook::isGhost(event))
        return;
    m_event = event;
    m_from = global;
}

void MonthEventDrag::move(QPointF global)
{
    if (!m_event)
        return;
    // The threshold gates only the start: once dragging, the pointer may come back close to the
    // press point and still update the distance.
    if (!m_dragging && QLineF(m_from, global).length() < kThreshold)
        return;
    m_dragging = true;
    const std::optional<Instant> from = m_dayAt(m_from);
    const std::optional<Instant> to = m_dayAt(global);
    // A pointer outside every day keeps the last move.
    if (!from || !to)
        return;
    m_days = m_model.calendar().daysBetween(*from, *to);
    m_model.setDayMove(AppModel::DayMove{*m_event, *m_days});
}

void MonthEventDrag::release()
{
    // Applying the move to the store is the event commands' part; until they exist, the release only ends
    // the drag's preview state.
    if (m_dragging && m_model.dayMove())
        m_model.setDayMove(std::nullopt);
    m_event.reset();
    m_dragging = false;
    m_days.reset();
}

void MonthEventDrag::watch(BarView* bar)
{
    if (bar && bar->bar().item.event())
        bar->installEventFilter(this);
}

bool MonthEventDrag::eventFilter(QObject* watched, QEvent* event)
{
    auto* bar = qobject_cast<BarView*>(watched);
    if (!bar || !bar->bar().item.event())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton)
            press(*bar->bar().item.event(), me->globalPosition());
        break;
    }
    case QEvent::MouseMove:
        move(static_cast<QMouseEvent*>(event)->globalPosition());
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            release();
        break;
    default:
        break;
    }
    // The bar still handles every event itself.
    return false;
}
