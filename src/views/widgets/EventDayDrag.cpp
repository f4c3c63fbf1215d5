/*
 * Turns a press and the pointer moves after it into moving an event from day to day. press
 * remembers the event and the starting point, move starts the drag and reports days to the model,
 * and release clears the state and finishes the move. The calls come from a view directly or from
 * the event filter, which listens to the watched bars before the drag and to the host during it.
 */
#include "views/widgets/EventDayDrag.h"

#include "model/AppModel.h"
#include "views/widgets/BarView.h"

#include <QLineF>
#include <QMouseEvent>

EventDayDrag::EventDayDrag(AppModel& model, DayAt dayAt, QWidget* host)
    : QObject(host), m_model(model), m_dayAt(std::move(dayAt)), m_host(host)
{
    m_host->installEventFilter(this);
}

void EventDayDrag::press(const EventInfo& event, QPointF global)
{
    // The old state goes before the check, so a press on a read-only or ghost event leaves nothing
    // for move to act on.
    m_event.reset();
    m_dragging = false;
    m_days.reset();
    if (!m_model.isWritable(event) || AppModel::isGhost(event))
        return;
    m_event = event;
    m_from = global;
}

void EventDayDrag::move(QPointF global)
{
    if (!m_event)
        return;
    if (!m_dragging) {
        // The distance is a straight line: 3 across and 2 down is about 3.6 and does not start a
        // drag, while exactly 4 does.
        if (QLineF(m_from, global).length() < kThreshold)
            return;
        m_dragging = true;
        m_host->grabMouse();
    }
    const std::optional<Instant> from = m_dayAt(m_from);
    const std::optional<Instant> to = m_dayAt(global);
    // A pointer outside every day keeps the last move.
    if (!from || !to)
        return;
    // Days are counted from the press point and not from the previous move, so going two days on
    // and one back gives 1.
    m_days = m_model.calendar().daysBetween(*from, *to);
    m_model.dragMove(*m_event, *from, *to);
}

void EventDayDrag::release()
{
    // The flag is copied because the state is cleared first; whatever finishDragMove sets off
    // already finds days() empty.
    const bool dragged = m_dragging;
    m_event.reset();
    m_dragging = false;
    m_days.reset();
    if (!dragged)
        return;
    m_host->releaseMouse();
    m_model.finishDragMove();
}

void EventDayDrag::watch(BarView* bar)
{
    if (bar && bar->bar().item.event())
        bar->installEventFilter(this);
}

bool EventDayDrag::eventFilter(QObject* watched, QEvent* event)
{
    // While the drag runs the host holds the pointer and takes its moves and the release.
    if (watched == m_host) {
        if (!m_dragging)
            return false;
        if (event->type() == QEvent::MouseMove) {
            move(static_cast<QMouseEvent*>(event)->globalPosition());
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            release();
            return true;
        }
        return false;
    }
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
