#pragma once

#include "model/EventInfo.h"

#include <QList>

/// One day of the agenda: its start, and the all-day and timed events that overlap it.
struct AgendaDay {
    Instant day;
    QList<EventInfo> allDay;
    QList<EventInfo> timed;

    bool operator==(const AgendaDay&) const = default;
};
