#pragma once

// Walks of recurrence rules that stay bounded whatever the rule: rules that can never match are recognised
// before any walk, rules of seconds, minutes and hours are stepped arithmetically within the asked range, and
// every walk stops after a fixed number of instants visited. A stored rule comes from anywhere (an invitation,
// a subscription, an import), and libical's own iterator can spend one call walking to its last year.

#include "core/Instant.h"
#include "events/eds/IcalHandles.h"

#include <functional>
#include <optional>

namespace Eds {

/// The most instants one rule may visit in one expansion, and the most occurrences one series gives one query.
constexpr int kMaxRuleVisits = 100000;
constexpr int kMaxOccurrencesPerQuery = 5000;

/// Whether no date can satisfy the rule's parts (a 30th of February, a 367th day of the year, a 54th week…).
bool neverMatches(const icalrecurrencetype& r);
/// SECONDLY, MINUTELY or HOURLY.
bool isSubDaily(const icalrecurrencetype& r);
/// The seconds between two steps of a sub-daily rule.
qint64 stepSecs(const icalrecurrencetype& r);
/// Whether a sub-daily rule has parts other than the interval and its end.
bool hasParts(const icalrecurrencetype& r);

/// Counts of what an expansion did, for the bounds' tests.
struct WalkStats {
    int visits = 0;       // instants looked at
    int libicalCalls = 0; // steps of libical's iterator
};

/// The starts of a sub-daily rule from `start` (whose zone it keeps) that lie in [fromSecs, toSecs] (seconds
/// since 1970), in order, each handed to `take` until it returns false. Visits at most kMaxRuleVisits instants;
/// a COUNT is honoured arithmetically when the rule has no other parts and by walking from the start otherwise
/// (as far as the bound on visits lets it). Callers hold zoneLock().
void walkSubDaily(const icalrecurrencetype& r,
                  const icaltimetype& start,
                  qint64 fromSecs,
                  qint64 toSecs,
                  const std::function<qint64(const icaltimetype&)>& secsOf,
                  const std::function<bool(const icaltimetype&)>& take,
                  WalkStats* stats);

} // namespace Eds
