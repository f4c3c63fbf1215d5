#pragma once

#include "core/Instant.h"

#include <QString>
#include <optional>

/// What the date parser reads from a line: title, optional start and end, all-day flag, optional place, and
/// whether a date and a time were found.
///
/// The parser always fills `start` and `end`. All-day: `start` is the first instant of the first day and `end`
/// the last second of the last day (the next day's start minus one second), so a one-day event ends on its own
/// day. Timed: `end` is always later than `start`. `hasDate` is false when the day fell back to today; `hasTime`
/// is true exactly when the event is timed.
struct ParsedEvent {
    QString title;
    std::optional<Instant> start;
    std::optional<Instant> end;
    bool isAllDay = false;
    std::optional<QString> location;
    bool hasDate = false;
    bool hasTime = false;

    bool operator==(const ParsedEvent&) const = default;
};
