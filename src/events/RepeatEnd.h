/*
 * Holds how a recurrence ends as a kind plus the one field that kind uses. The static builders
 * leave the other field at its default. Equality and the hash both look only at the field that
 * belongs to the kind, so equal ends hash alike even if an unused field differs.
 */
#pragma once

#include "core/Instant.h"

#include <QHashFunctions>

/// End of a recurrence: never, after n occurrences, or up to and including a day.
struct RepeatEnd {
    enum class Kind { Never, Count, Until };

    Kind kind = Kind::Never;
    int count = 0;
    Instant until;

    static RepeatEnd never() { return {}; }
    static RepeatEnd after(int n) { return RepeatEnd{Kind::Count, n, {}}; }
    static RepeatEnd upTo(Instant day) { return RepeatEnd{Kind::Until, 0, day}; }

    /// Same case with an equal payload.
    bool operator==(const RepeatEnd& o) const
    {
        if (kind != o.kind)
            return false;
        switch (kind) {
        case Kind::Never:
            return true;
        case Kind::Count:
            return count == o.count;
        case Kind::Until:
            return until == o.until;
        }
        return true;
    }
};

inline size_t qHash(const RepeatEnd& e, size_t seed = 0) noexcept
{
    // The number before the payload keeps the kinds apart.
    switch (e.kind) {
    case RepeatEnd::Kind::Never:
        return qHashMulti(seed, 0);
    case RepeatEnd::Kind::Count:
        return qHashMulti(seed, 1, e.count);
    case RepeatEnd::Kind::Until:
        return qHashMulti(seed, 2, e.until);
    }
    return seed;
}
