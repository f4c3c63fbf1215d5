#include "views/year/YearLayout.h"

#include "core/L.h"

namespace YearLayout {

int columns(double width)
{
    return width >= 760 ? 4 : 3;
}

double heat(int count)
{
    static constexpr double kLevels[] = {0, 0.16, 0.30, 0.44, 0.60};
    if (count <= 0)
        return 0;
    return kLevels[count >= 4 ? 4 : count];
}

QList<Instant> monthGrid(Instant month, const AppCalendar& calendar)
{
    const Instant first = calendar.startOfWeek(calendar.startOfMonth(month));
    QList<Instant> days;
    days.reserve(42);
    // Each day at its own start: when the first day begins at 01:00 (midnight skipped), adding days to it
    // keeps 01:00, and the counts, keyed by start of day, would not be found.
    for (int i = 0; i < 42; ++i)
        days.append(calendar.startOfDay(calendar.add(CalUnit::Day, i, first)));
    return days;
}

QHash<Instant, int> monthCounts(const QHash<Instant, int>& yearCounts, Instant month, const AppCalendar& calendar)
{
    const Instant start = calendar.startOfMonth(month);
    const Instant end = calendar.startOfDay(calendar.add(CalUnit::Month, 1, start));
    QHash<Instant, int> out;
    for (auto it = yearCounts.begin(); it != yearCounts.end(); ++it)
        if (it.key() >= start && it.key() < end)
            out.insert(it.key(), it.value());
    return out;
}

QString dayTooltipTail(int count)
{
    const QString middle =
        count <= 0 ? L(QStringLiteral("、予定なし")) : L(QStringLiteral("、予定%@件"), QString::number(count));
    return middle + L(QStringLiteral("（ダブルクリックで日表示）"));
}

} // namespace YearLayout
