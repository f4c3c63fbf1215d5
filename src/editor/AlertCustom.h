#pragma once

#include <QList>
#include <QString>
#include <optional>

/// The custom alert popover's values without its widgets: an amount with a unit before the start of a timed
/// event, or a number of days before and a clock time for an all-day event, and the alert offset in minutes they
/// make.
///
/// The all-day clock time is kept as hour and minute, never as an instant of today, so a daylight-saving change
/// on the day the popover opens cannot shift it.
class AlertCustom {
public:
    /// Minutes per unit; the menu lists them in this order.
    enum class Unit { Minute = 1, Hour = 60, Day = 1440 };

    static constexpr int kMaxAmount = 999;
    /// What an unset alert opens as: 30 minutes before, or the day before at 9:00.
    static constexpr int kDefaultTimed = -30;
    static constexpr int kDefaultAllDay = -900;

    static QList<Unit> units();
    /// The unit of exactly 1, 60 or 1440 minutes; none for any other number.
    static std::optional<Unit> unitFromMinutes(int minutes);
    /// "分前", "時間前", "日前".
    static QString label(Unit unit);

    /// Opens on `current` (none or AlarmChoice::keep open on the default).
    AlertCustom(std::optional<int> current, bool allDay);

    bool allDay() const { return m_allDay; }
    int amount() const { return m_amount; }
    Unit unit() const { return m_unit; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }

    void setAmount(int amount);
    void setUnit(Unit unit);
    void setTime(int hour, int minute);

    /// The offset the fields show, in minutes relative to the start (to the start of the first day when
    /// all-day).
    int minutes() const;
    /// What "OK" stores: the offset the popover opened on while nothing was changed (an alert after the start
    /// is not rounded to "at the start" by a mere OK), else minutes().
    int result() const;

private:
    bool m_allDay;
    std::optional<int> m_opened;
    bool m_edited = false;
    int m_amount = 0;
    Unit m_unit = Unit::Minute;
    int m_hour = 9;
    int m_minute = 0;
};
