#pragma once

#include "core/Instant.h"

#include <QDateTime>
#include <functional>

/// What "now" is: the computer's own clock in use, a fixed instant in tests and in automation mode. Everything
/// that reads the time takes one of these instead of asking the system, so a test can hold the day still.
using Clock = std::function<Instant()>;

/// The computer's own clock, read at every call.
inline Clock systemClock()
{
    return [] { return Instant::fromMs(QDateTime::currentMSecsSinceEpoch()); };
}
