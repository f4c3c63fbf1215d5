#include "editing/UndoOutcome.h"

EventInfo IdChange::applied(const EventInfo& event) const
{
    EventInfo e = event;
    if (onlyOccurrence) {
        if (e.id() != *onlyOccurrence)
            return e;
        // The occurrence came back as a one-off event at the same time.
        e.eventID = toEventID;
        e.isRecurring = false;
        e.repeatChoice = RepeatChoice::None;
        return e;
    }
    if (e.eventID != fromEventID)
        return e;
    e.eventID = toEventID;
    e.calendarID = toCalendarID;
    return e;
}
