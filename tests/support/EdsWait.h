#pragma once

#include "events/eds/EdsSource.h"
#include "support/WaitUntil.h"

/// Runs the event loop until the store lists calendar `id` as writable (a calendar just made in the private store
/// takes a moment to reach the registry); whether it did within 15 s.
inline bool waitForCalendar(EdsSource& source, const QString& id)
{
    return waitUntil([&] {
        for (const CalInfo& c : source.calendars()) {
            if (c.id == id && c.writable)
                return true;
        }
        return false;
    });
}
