#include "views/widgets/EventLook.h"

#include "model/AppModel.h"
#include "shell/widgets/Theme.h"
#include "store/HiddenStore.h"

QColor EventLook::color(const AppModel& model, const EventInfo& event)
{
    for (const CalInfo& cal : model.calendars()) {
        if (cal.id == event.calendarID)
            return QColor::fromRgbF(cal.color.r, cal.color.g, cal.color.b, cal.color.a);
    }
    return Theme::current().systemGrey;
}

bool EventLook::isSelected(const AppModel& model, const EventInfo& event)
{
    const QString id = event.id();
    return model.selectedEventID() == id || model.extraSelected().contains(id);
}

bool EventLook::isDimmed(const AppModel& model, const EventInfo& event)
{
    if (model.prefs().dimPast && event.end <= model.clock()())
        return true;
    if (model.hidden().contains(HiddenStore::hideKey(event)))
        return true;
    const auto& clip = model.clipboard();
    return clip && clip->isCut && clip->contains(event);
}

bool EventLook::isWritable(const AppModel& model, const EventInfo& event)
{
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
