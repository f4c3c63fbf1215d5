#pragma once

#include <QtGlobal>

#include <compare>
#include <optional>

/// A day of the proleptic Gregorian calendar, free of any zone: year, month 1–12, day 1–31.
///
/// The parsers do their day arithmetic here (plus n days, a month on, the next such weekday) and turn the
/// result into an instant once, through the model's calendar, when the event is assembled. On the Gregorian
/// calendar adding days to a date is exact, so this gives the same days as the calendar's own arithmetic
/// without locking it for every step.
class CalendarDay {
public:
    constexpr CalendarDay() = default;

    /// The day when it exists; nothing for 30 February, month 13, day 0 and the like.
    static std::optional<CalendarDay> exact(int year, int month, int day);
    /// Days since 1970-01-01 (negative before it).
    static CalendarDay fromSerial(qint64 serial);
    static int daysInMonth(int year, int month);

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    qint64 serial() const;
    CalendarDay addDays(qint64 n) const { return fromSerial(serial() + n); }
    /// 1 = Sunday … 7 = Saturday, as the calendar numbers weekdays.
    int weekday() const;

    constexpr auto operator<=>(const CalendarDay&) const = default;

private:
    constexpr CalendarDay(int y, int m, int d) : m_year(y), m_month(m), m_day(d) {}
    int m_year = 1970;
    int m_month = 1;
    int m_day = 1;
};
