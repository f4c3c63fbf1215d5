/*
 * Measures the time between laps and prints it as a line of text. The mark stores a monotonic
 * clock reading; a lap that is switched on subtracts it from a new reading, prints the difference
 * and keeps the new reading as the next start.
 */
#include "core/PerfMark.h"

#include "core/RunOptions.h"

#include <chrono>
#include <cstdio>

PerfMark::PerfMark() : t(nowNs()) {}

std::uint64_t PerfMark::nowNs()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count());
}

bool PerfMark::switchedOnBy(const std::optional<QByteArray>& value)
{
    return value && *value == "1";
}

bool PerfMark::on()
{
    return RunOptions::current().perf;
}

QByteArray PerfMark::line(const QString& label, std::uint64_t ns)
{
    const QString text =
        QString::asprintf("perf:   %s %.0f ms\n", label.toUtf8().constData(), static_cast<double>(ns) / 1'000'000.0);
    return text.toUtf8();
}

void PerfMark::lap(const QString& label)
{
    if (!on())
        return;
    const std::uint64_t u = nowNs();
    const QByteArray text = line(label, u - t);
    // One write per line, so that laps of the background load do not interleave with other output.
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    std::fflush(stdout);
    // Restarts from the reading taken before the output, so the time spent printing counts in the
    // next lap.
    t = u;
}
