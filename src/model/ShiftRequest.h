#pragma once

#include "events/EventInfo.h"

/// A pending time shift awaiting the user's choice; deltas in seconds.
struct ShiftRequest {
    EventInfo event;
    double startDelta = 0;
    double endDelta = 0;
    bool operator==(const ShiftRequest&) const = default;
};
