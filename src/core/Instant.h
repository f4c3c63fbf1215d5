#pragma once

#include <QHashFunctions>
#include <QtGlobal>
#include <cmath>
#include <compare>

/// A point in time: milliseconds since 1970-01-01 00:00 UTC. Zone-free; the calendar gives it days and hours.
class Instant {
public:
    constexpr Instant() = default;
    static constexpr Instant fromMs(qint64 ms) { return Instant(ms); }
    /// Seconds since 1970, rounded to the nearest millisecond.
    static Instant fromSecs(double secs) { return Instant(static_cast<qint64>(std::llround(secs * 1000.0))); }

    constexpr qint64 ms() const { return m_ms; }
    constexpr double secs() const { return static_cast<double>(m_ms) / 1000.0; }
    /// Whole seconds since 1970, truncated toward zero (the occurrence id suffix).
    constexpr qint64 wholeSecs() const { return m_ms / 1000; }

    constexpr Instant addMs(qint64 ms) const { return Instant(m_ms + ms); }
    /// Adds elapsed seconds. Never use it where a calendar day or month is meant: use AppCalendar::add.
    Instant addSecs(double secs) const { return Instant(m_ms + static_cast<qint64>(std::llround(secs * 1000.0))); }
    /// Seconds from this instant to `other` (negative when `other` is earlier).
    constexpr double secsTo(Instant other) const { return static_cast<double>(other.m_ms - m_ms) / 1000.0; }

    constexpr auto operator<=>(const Instant&) const = default;

private:
    constexpr explicit Instant(qint64 ms) : m_ms(ms) {}
    qint64 m_ms = 0;
};

inline size_t qHash(Instant t, size_t seed = 0) noexcept
{
    return qHash(t.ms(), seed);
}
