#include "shell/MiniMonthRules.h"

namespace MiniMonthRules {

bool isShownWeek(const QList<Instant>& rowDays,
                 ViewMode mode,
                 Instant rangeStart,
                 Instant rangeEnd,
                 std::optional<Instant> selectedDay)
{
    if (rowDays.isEmpty())
        return false;
    const Instant first = rowDays.first();
    const Instant last = rowDays.last();
    if (mode == ViewMode::Day || mode == ViewMode::Week)
        return rangeStart <= last && rangeEnd > first;
    return selectedDay && first <= *selectedDay && *selectedDay <= last;
}

} // namespace MiniMonthRules
