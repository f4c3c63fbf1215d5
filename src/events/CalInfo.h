#pragma once

#include "core/Color.h"
#include "events/CalendarRef.h"

/// One calendar as shown. `id` is the store's id, valid on this computer only.
struct CalInfo {
    QString id;
    CalendarRef ref;
    Color color;
    bool writable = false;

    bool operator==(const CalInfo&) const = default;
};

inline size_t qHash(const CalInfo& c, size_t seed = 0) noexcept
{
    return qHashMulti(seed, c.id, c.ref, c.color, c.writable);
}
