/*
 * Answers questions about one event's look from the model's current state, converting the model's
 * colour to Qt's and matching calendars and preview events by their ids.
 */
#include "views/widgets/EventLook.h"

#include "model/AppModel.h"

QColor EventLook::color(const AppModel& model, const EventInfo& event)
{
    const Color c = model.color(event);
    return QColor::fromRgbF(c.r, c.g, c.b, c.a);
}

bool EventLook::isSelected(const AppModel& model, const EventInfo& event)
{
    return model.isSelected(event);
}

bool EventLook::isDimmed(const AppModel& model, const EventInfo& event)
{
    return model.isDimmed(event);
}

bool EventLook::isWritable(const AppModel& model, const EventInfo& event)
{
    // An event whose calendar is not in the list falls through to false and counts as read-only.
    for (const CalInfo& cal : model.calendars()) {
        if (cal.id == event.calendarID)
            return cal.writable;
    }
    return false;
}

bool EventLook::isGhost(const EventInfo& event)
{
    return event.eventID == QLatin1String(movePreviewID) || event.eventID == QLatin1String(repeatPreviewID);
}
