#pragma once

#include "events/EventInfo.h"

/// A pending move of an event by whole days.
struct DayMove {
    EventInfo event;
    int days = 0;
    bool operator==(const DayMove&) const = default;
};
