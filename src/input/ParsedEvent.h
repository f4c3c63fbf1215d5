#pragma once

#include "model/Instant.h"

#include <QString>
#include <optional>

/// What the date parser reads from a line: title, optional start and end, all-day flag, optional place, and
/// whether a date and a time were found.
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
