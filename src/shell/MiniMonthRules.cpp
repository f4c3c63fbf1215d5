/*
 * Decides the tint of a week row and the mark of a single day from the arguments alone, without
 * stored state.
 */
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
    // The range's end is exclusive and the row's last day inclusive. A range from the 8th to the
    // 15th tints the row 8–14 but not 15–21, since its end is not after the 15th.
    if (mode == ViewMode::Day || mode == ViewMode::Week)
        return rangeStart <= last && rangeEnd > first;
    return selectedDay && first <= *selectedDay && *selectedDay <= last;
}

bool isSelectedDay(
    Instant day, std::optional<Instant> selectedDay, ViewMode mode, Instant anchor, const AppCalendar& calendar)
{
    // A selected day decides in each mode, so the anchor's day loses its mark as soon as another
    // day is selected.
    if (selectedDay)
        return calendar.isSameDay(day, *selectedDay);
    return mode == ViewMode::Day && calendar.isSameDay(day, anchor);
}

} // namespace MiniMonthRules
