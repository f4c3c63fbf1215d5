/*
 * Computes the month grid, the shortcut days and the arrow-key steps purely from calendar
 * arithmetic, so nothing here keeps state between calls.
 */
#include "views/GoToDate.h"

#include "core/L.h"

namespace GoToDate {

QList<Instant> gridDays(Instant month, const AppCalendar& calendar)
{
    const Instant first = calendar.startOfMonth(month);
    // Counts the days shown before the first of the month. With firstWeekday 2 and a month
    // starting on weekday 1, (1 - 2 + 7) % 7 = 6; the + 7 keeps the result from going negative.
    const int offset = (calendar.weekday(first) - calendar.firstWeekday() + 7) % 7;
    const Instant start = calendar.add(CalUnit::Day, -offset, first);
    QList<Instant> days;
    days.reserve(kGridDays);
    for (int i = 0; i < kGridDays; ++i)
        days.append(calendar.add(CalUnit::Day, i, start));
    return days;
}

QList<Shortcut> shortcuts(Instant today, const AppCalendar& calendar)
{
    const Instant day = calendar.startOfDay(today);
    return {
        {L(QStringLiteral("今日")), day},
        {L(QStringLiteral("来週")), calendar.add(CalUnit::Day, 7, day)},
        {L(QStringLiteral("来月")), calendar.add(CalUnit::Month, 1, day)},
        {L(QStringLiteral("3か月後")), calendar.add(CalUnit::Month, 3, day)},
        {L(QStringLiteral("1年前")), calendar.add(CalUnit::Year, -1, day)},
    };
}

Step step(Instant picked, int days, const AppCalendar& calendar)
{
    const Instant next = calendar.add(CalUnit::Day, days, picked);
    // The month is taken from the new day, so stepping past a month's end turns the grid too.
    return {next, calendar.startOfMonth(next)};
}

} // namespace GoToDate
