#pragma once

#include "core/AppCalendar.h"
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

/// Whether a day carries the selected-day mark: the selected day when there is one, else in day mode the
/// anchor's day, else none.
bool isSelectedDay(
    Instant day, std::optional<Instant> selectedDay, ViewMode mode, Instant anchor, const AppCalendar& calendar);

} // namespace MiniMonthRules
