#pragma once

#include "core/Instant.h"
#include "core/ViewMode.h"

#include <QList>
#include <optional>

/// The mini month's rules.
namespace MiniMonthRules {

/// Whether a row of the mini month is tinted: in day and week mode when the loaded range [rangeStart,
/// rangeEnd) overlaps the row's days; in the other modes when the selected day lies in the row.
bool isShownWeek(const QList<Instant>& rowDays,
                 ViewMode mode,
                 Instant rangeStart,
                 Instant rangeEnd,
                 std::optional<Instant> selectedDay);

} // namespace MiniMonthRules
