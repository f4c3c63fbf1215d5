/*
 * Splits an alert offset in minutes into the amount, unit and clock time a popover edits, and
 * joins them again. The constructor does the split and remembers the offset; the setters replace
 * fields and note whether a value really changed. result() then picks the remembered offset or the
 * one minutes() recomputes, because the split cannot show every offset after the start.
 */
#include "editor/AlertCustom.h"

#include "core/L.h"
#include "events/AlarmChoice.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kMinutesPerDay = 1440;
constexpr int kMinutesPerHour = 60;
constexpr int kTimedDefaultAmount = 30;
// A timed alert's popover carries a clock time it never shows.
constexpr int kTimedHour = 9;

} // namespace

QList<AlertCustom::Unit> AlertCustom::units()
{
    return {Unit::Minute, Unit::Hour, Unit::Day};
}

std::optional<AlertCustom::Unit> AlertCustom::unitFromMinutes(int minutes)
{
    for (const Unit u : units()) {
        if (static_cast<int>(u) == minutes)
            return u;
    }
    return std::nullopt;
}

QString AlertCustom::label(Unit unit)
{
    switch (unit) {
    case Unit::Minute:
        return L(QStringLiteral("分前"));
    case Unit::Hour:
        return L(QStringLiteral("時間前"));
    case Unit::Day:
        return L(QStringLiteral("日前"));
    }
    return {};
}

AlertCustom::AlertCustom(std::optional<int> current, bool allDay) : m_allDay(allDay)
{
    // Dropped before m_opened is set, so an untouched popover yields the default's minutes and not
    // the keep value.
    if (current == AlarmChoice::keep)
        current.reset();
    m_opened = current;
    if (allDay) {
        const long long o = current.value_or(kDefaultAllDay);
        // The second modulo lifts a negative remainder into 0..1439, which makes t - o a whole
        // number of days: -900 gives t = 540 (9:00) and t - o = 1440, one day before.
        const long long t = ((o % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
        m_amount = t - o >= kMinutesPerDay ? static_cast<int>((t - o) / kMinutesPerDay) : 0;
        m_unit = Unit::Day;
        m_hour = static_cast<int>(t / kMinutesPerHour);
        m_minute = static_cast<int>(t % kMinutesPerHour);
        return;
    }
    m_hour = kTimedHour;
    if (!current) {
        m_amount = kTimedDefaultAmount;
        m_unit = Unit::Minute;
    } else if (*current >= 0) {
        m_amount = 0;
        m_unit = Unit::Minute;
    } else {
        // Widened before negating, since the lowest int has no positive counterpart.
        const long long n = -static_cast<long long>(*current);
        // The largest unit that divides evenly wins, so nothing is rounded: -120 opens as 2 hours,
        // -90 as 90 minutes.
        if (n % kMinutesPerDay == 0)
            m_unit = Unit::Day;
        else if (n % kMinutesPerHour == 0)
            m_unit = Unit::Hour;
        else
            m_unit = Unit::Minute;
        m_amount = static_cast<int>(n / static_cast<int>(m_unit));
    }
}

void AlertCustom::setAmount(int amount)
{
    // The flag stays set even when a later call brings the opening value back.
    m_edited = m_edited || amount != m_amount;
    m_amount = amount;
}

void AlertCustom::setUnit(Unit unit)
{
    m_edited = m_edited || unit != m_unit;
    m_unit = unit;
}

void AlertCustom::setTime(int hour, int minute)
{
    m_edited = m_edited || hour != m_hour || minute != m_minute;
    m_hour = hour;
    m_minute = minute;
}

int AlertCustom::minutes() const
{
    const long long amount = m_amount;
    const long long offset =
        m_allDay ? -amount * kMinutesPerDay + m_hour * kMinutesPerHour + m_minute : -amount * static_cast<int>(m_unit);
    // An offset opened from a stored alert far out may not fit once edited; it stays clear of the sentinels.
    return static_cast<int>(std::clamp<long long>(offset, AlarmChoice::customMenu + 1, INT_MAX));
}

int AlertCustom::result() const
{
    if (!m_edited && m_opened)
        return *m_opened;
    return minutes();
}
