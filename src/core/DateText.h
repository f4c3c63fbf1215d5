#pragma once

#include "core/Instant.h"

#include <QString>

/// Date texts through one process-wide, lock-guarded cache of formatters, one per format text. The shell's
/// tick empties the cache, so a new zone or day takes effect at the next tick.
///
/// With the Japanese interface a format is used as it stands ("yyyy/MM/dd（E）"); otherwise only its letters
/// form a skeleton from which the locale's own pattern is derived.
class DateText {
public:
    static QString string(Instant date, const QString& format);
    static void reset();
    /// The pattern a format resolves to in the interface locale (what string() formats with).
    static QString pattern(const QString& format);
};
