/*
 * Holds the fixed alarm menus and turns an alarm value into text. label() looks for the value in
 * the menu of its event kind first and builds wording for other values by arithmetic.
 */
#include "events/AlarmChoice.h"

#include "core/L.h"

const QList<AlarmChoice::Entry>& AlarmChoice::timed()
{
    static const QList<Entry> table = {
        {std::nullopt, L(QStringLiteral("なし"))},
        {0, L(QStringLiteral("予定の時刻"))},
        {-5, L(QStringLiteral("5分前"))},
        {-10, L(QStringLiteral("10分前"))},
        {-15, L(QStringLiteral("15分前"))},
        {-30, L(QStringLiteral("30分前"))},
        {-60, L(QStringLiteral("1時間前"))},
        {-1440, L(QStringLiteral("1日前"))},
    };
    return table;
}

const QList<AlarmChoice::Entry>& AlarmChoice::allDay()
{
    static const QList<Entry> table = {
        {std::nullopt, L(QStringLiteral("なし"))},
        {540, L(QStringLiteral("当日 9:00"))},
        {-900, L(QStringLiteral("前日 9:00"))},
        {-2340, L(QStringLiteral("2日前 9:00"))},
    };
    return table;
}

QString AlarmChoice::label(std::optional<int> minutes, bool isAllDay)
{
    if (minutes == keep)
        return L(QStringLiteral("そのまま（細かい設定）"));
    for (const Entry& e : isAllDay ? allDay() : timed()) {
        if (e.first == minutes)
            return e.second;
    }
    if (!minutes)
        return L(QStringLiteral("なし"));
    // Widened so that negating or shifting values near the int limits cannot overflow.
    const long long m = *minutes;
    if (isAllDay) {
        // Splits the offset into a clock time and whole days back. For -960, t is 480 and d is
        // (480 + 960) / 1440 = 1, giving "前日 8:00". The second modulo brings exact multiples of
        // 1440 back to 0.
        const long long t = ((m % 1440) + 1440) % 1440;
        const long long d = (t - m) / 1440;
        const QString time = QString::asprintf("%lld:%02lld", t / 60, t % 60);
        if (d == 0)
            return L(QStringLiteral("当日 %@"), time);
        if (d == 1)
            return L(QStringLiteral("前日 %@"), time);
        if (d >= 2)
            return L(QStringLiteral("%@日前 %@"), QString::number(d), time);
        return L(QStringLiteral("%@日後 %@"), QString::number(-d), time);
    }
    const bool before = m < 0;
    const long long v = before ? -m : m;
    const QString suffix = before ? L(QStringLiteral("前")) : L(QStringLiteral("後"));
    // The largest unit that divides evenly wins: -120 reads as two hours, while -90 stays 90
    // minutes.
    if (v % 1440 == 0)
        return L(QStringLiteral("%@日%@"), QString::number(v / 1440), suffix);
    if (v % 60 == 0)
        return L(QStringLiteral("%@時間%@"), QString::number(v / 60), suffix);
    return L(QStringLiteral("%@分%@"), QString::number(v), suffix);
}
