/*
 * Hashes an event over the same fields its equality compares, so equal events get equal hashes. A
 * field added to the struct can be left out here at the cost of more collisions, but a field that
 * equality ignores must not be added.
 */
#include "events/EventInfo.h"

size_t qHash(const EventInfo& e, size_t seed) noexcept
{
    seed = qHashMulti(seed,
                      e.eventID,
                      e.title,
                      e.start,
                      e.end,
                      e.isAllDay,
                      e.location.value_or(QString()),
                      e.location.has_value(),
                      e.notes.value_or(QString()),
                      e.notes.has_value(),
                      e.calendarID);
    // Chains on the first result as seed, so both groups of fields shape the final value.
    return qHashMulti(seed,
                      e.isRecurring,
                      static_cast<int>(e.repeatChoice),
                      static_cast<int>(e.repeatFreq),
                      e.repeatInterval,
                      e.repeatEnd,
                      e.alarmMinutes.value_or(0),
                      e.alarmMinutes.has_value(),
                      e.busy,
                      e.url.value_or(QString()),
                      e.created.value_or(Instant()),
                      e.externalID.value_or(QString()));
}
