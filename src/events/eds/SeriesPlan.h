#pragma once

#include "core/Instant.h"
#include "events/eds/IcalHandles.h"

#include <QString>

#include <vector>

namespace Eds {

/// The new state of one UID in one calendar.
struct SeriesWrite {
    QString calendarID;
    QString uid;
    /// What the calendar holds for the UID before the write (none: nothing); written back when the write, or
    /// a later one of the same plan, is refused.
    std::vector<Ical> before;
    /// What it holds after (none: the UID goes).
    std::vector<Ical> after;
};

/// What one edit writes to the store: the writes in order, and where to read the edited occurrence back.
struct SeriesPlan {
    std::vector<SeriesWrite> writes;
    QString readCalendarID;
    QString readUid;
    Instant readStart;
};

} // namespace Eds
