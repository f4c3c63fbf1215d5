#pragma once

#include "events/eds/EdsSeries.h"
#include "events/eds/RuleWalk.h"

#include <optional>
#include <vector>

namespace Eds {

/// One occurrence found by expansion.
struct Occurrence {
    EventInfo info;
    icaltimetype rid = icaltime_null_time(); // original start, in the master's zone and form
    const Item* item = nullptr;              // the detached instance or the master
    bool detached = false;
};

/// The occurrences of a series that overlap [from, to]; an event of zero length counts when it lies inside.
/// At most kMaxOccurrencesPerQuery of them, found within a bounded walk of every rule (see RuleWalk.h); `stats`,
/// when given, receives what the walk did.
std::vector<Occurrence>
expand(const Series& s, Instant from, Instant to, const AppCalendar& local, WalkStats* stats = nullptr);

/// The first occurrence of a series (the single event itself otherwise).
std::optional<EventInfo> firstOf(const Series& s, const AppCalendar& local);
/// Whether an occurrence from `start` to `end` shows in [from, to]; one of zero length counts when it lies inside.
bool overlaps(Instant start, Instant end, Instant from, Instant to);

} // namespace Eds
