#pragma once

#include "events/EventInfo.h"

#include <ostream>

// Readable failure messages for lists of events.
inline void PrintTo(const EventInfo& e, std::ostream* os)
{
    *os << e.id().toStdString() << " \"" << e.title.toStdString() << "\" " << e.calendarID.toStdString() << " "
        << e.end.wholeSecs();
}
