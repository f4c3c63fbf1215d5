#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

/// A timing probe for the loading stages: each lap prints the time since the last one, only when PLENNA_PERF is
/// "1".
struct PerfMark {
    /// Nanoseconds of the monotonic clock when the mark was made or last lapped.
    std::uint64_t t;

    PerfMark();

    /// Prints "perf:   <label> <ms> ms" to standard output and restarts the measurement; nothing when off.
    void lap(const QString& label);

    /// PLENNA_PERF is "1" in the run's options (see RunOptions).
    static bool on();
    /// Whether a value of PLENNA_PERF (none when unset) switches the probe on.
    static bool switchedOnBy(const std::optional<QByteArray>& value);
    /// The printed line for a lap of `ns` nanoseconds.
    static QByteArray line(const QString& label, std::uint64_t ns);
    static std::uint64_t nowNs();
};
