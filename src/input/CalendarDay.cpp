/*
 * Checks proleptic Gregorian dates and converts them to and from a count of days since 1970-01-01,
 * so that day steps and weekdays become integer arithmetic.
 */
#include "input/CalendarDay.h"

namespace {

bool isLeap(qint64 y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Rounds down where "/" truncates toward zero, so dates before year 0 get the right era:
// floorDiv(-1, 400) is -1.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

int CalendarDay::daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

std::optional<CalendarDay> CalendarDay::exact(int year, int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return CalendarDay(year, month, day);
}

// Days from civil and back: the era-based algorithms, exact for every proleptic Gregorian date.
qint64 CalendarDay::serial() const
{
    // Years run from March here, which puts the leap day last; January and February count with the
    // year before.
    const qint64 y = static_cast<qint64>(m_year) - (m_month <= 2 ? 1 : 0);
    const qint64 era = floorDiv(y, 400);
    const qint64 yoe = y - era * 400;
    const qint64 mp = (m_month + 9) % 12;
    const qint64 doy = (153 * mp + 2) / 5 + m_day - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDay CalendarDay::fromSerial(qint64 serial)
{
    const qint64 z = serial + 719468;
    const qint64 era = floorDiv(z, 146097);
    const qint64 doe = z - era * 146097;
    // Taking out leap days first keeps day 1460, a 29 February, in year 3: 1459 / 365 is 3, but
    // 1460 / 365 is 4.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return CalendarDay(y, m, d);
}

int CalendarDay::weekday() const
{
    // 1970-01-01 was a Thursday (5).
    const qint64 s = serial();
    // The added 7 keeps days before 1970 in range: serial -5 gives 6, then 7, Saturday.
    return static_cast<int>(((s + 4) % 7 + 7) % 7) + 1;
}
