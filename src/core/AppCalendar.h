#pragma once

#include "core/Instant.h"

#include <QString>
#include <memory>
#include <mutex>

/// Calendar fields that can be added or read.
enum class CalUnit { Second, Minute, Hour, Day, Week, Month, Quarter, Year };

/// A date and time of day as the calendar names it. Month 1–12, weekday 1 = Sunday … 7 = Saturday.
struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;
};

/// The model's calendar: Gregorian, in one time zone (the process's unless named), with the first weekday
/// from the shared preference (1 = Sunday … 7 = Saturday) and 4 minimal days in the first week.
///
/// Every day, week, month and year rule of the app goes through it, so calendar arithmetic follows
/// daylight-saving changes: adding a day never adds 86,400 s. A wall time that a change skips resolves to the
/// next valid time; a repeated one to its first occurrence. Copies are independent; the methods of one
/// object may be called from several threads (an internal lock guards the ICU calendar).
class AppCalendar {
public:
    /// `zoneId` empty: the process's time zone as ICU knows it now (see refreshDefaultZone()).
    explicit AppCalendar(int firstWeekday = 1, const QString& zoneId = {});
    AppCalendar(const AppCalendar& other);
    AppCalendar& operator=(const AppCalendar& other);
    ~AppCalendar();

    int firstWeekday() const { return m_firstWeekday; }
    /// Values outside 1…7 are read as 1 (Sunday).
    void setFirstWeekday(int weekday);
    /// The Olson id of the calendar's zone, e.g. "Asia/Tokyo".
    QString zoneId() const;

    DateParts parts(Instant t) const;
    /// The instant of a wall time; fields out of range roll over (month 13 is January of the next year).
    Instant date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) const;
    /// The same day as `day` at the given time of day (seconds past midnight by the clock).
    Instant atTime(Instant day, int hour, int minute, int second = 0) const;

    Instant startOfDay(Instant t) const;
    Instant startOfWeek(Instant t) const;
    Instant startOfMonth(Instant t) const;
    Instant startOfQuarter(Instant t) const;
    Instant startOfYear(Instant t) const;
    /// Start of the unit that holds `t` (Day, Week, Month, Quarter, Year; finer units truncate the clock).
    Instant startOf(CalUnit unit, Instant t) const;
    /// Adds n calendar units; a month added to 31 January gives the last day of February.
    Instant add(CalUnit unit, int n, Instant t) const;
    /// Whole calendar days from the day of `from` to the day of `to` (negative when `to` is earlier).
    int daysBetween(Instant from, Instant to) const;
    bool isSameDay(Instant a, Instant b) const;
    /// Week of the year under the first weekday and 4 minimal days (ISO numbering with a Monday start).
    int weekOfYear(Instant t) const;
    /// 1 = Sunday … 7 = Saturday.
    int weekday(Instant t) const;
    /// Seconds of the day from its start to `t` as elapsed time (25-hour days give up to 90,000).
    double secondsIntoDay(Instant t) const;

    /// Re-reads the host's time zone into ICU's default, so calendars made afterwards use it. The shell's
    /// minute tick calls this; tests call it after changing TZ.
    static void refreshDefaultZone();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_firstWeekday = 1;
};
