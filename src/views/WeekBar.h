#pragma once

#include "views/DayItem.h"

/// One bar of a week row: an all-day, multi-day or dated-task item over columns startCol…endCol in a lane.
struct WeekBar {
    DayItem item;
    int startCol = 0;
    /// Inclusive.
    int endCol = 0;
    int lane = 0;
    /// False when the event began before the row's first column.
    bool startsHere = true;
    /// False when the event goes on after the row's last column.
    bool endsHere = true;

    QString id() const { return item.id(); }
    bool covers(int column) const { return startCol <= column && column <= endCol; }

    bool operator==(const WeekBar&) const = default;
};
