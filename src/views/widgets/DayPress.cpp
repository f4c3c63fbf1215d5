/*
 * Remembers where a press began and passes later positions on as offsets from there.
 */
#include "views/widgets/DayPress.h"

#include "views/widgets/EventGestures.h"

void DayPress::begin(AppModel& model, Instant day, QPointF at)
{
    m_at = at;
    m_day = day;
    // A zero offset reports the press itself.
    EventGestures::dayPressed(model, day, QPointF());
}

bool DayPress::move(AppModel& model, QPointF at) const
{
    return m_at && m_day && EventGestures::dayPressed(model, *m_day, at - *m_at);
}

// Without a press begun, nothing is reported.
bool DayPress::end(AppModel& model, QPointF at, bool hasCancel)
{
    if (!m_at)
        return false;
    const bool dragged = EventGestures::dayReleased(model, at - *m_at, hasCancel);
    m_at.reset();
    m_day.reset();
    return dragged;
}
