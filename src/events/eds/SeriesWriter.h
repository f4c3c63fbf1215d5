#pragma once

#include "events/eds/SeriesPlan.h"
#include "events/eds/SeriesStore.h"

namespace Eds {

/// Applies a series plan to the store: all of it, or, when the store refuses a write, none of it. A refused
/// write puts back what it replaced and every earlier write of the plan is undone in reverse order before the
/// refusal is passed on, so a failed edit never loses an event or leaves a copy behind.
///
/// The store's own span modes are never used: they drop rules from endless series, leave detached instances on
/// old recurrence ids and hand out UIDs that the call does not return. One master without detached instances
/// before and after is one modify; anything else is a removal of the UID and one create of the new set.
class SeriesWriter {
public:
    explicit SeriesWriter(SeriesStore& store) : m_store(store) {}

    void apply(const SeriesPlan& plan);

private:
    void write(const QString& calendarID,
               const QString& uid,
               const std::vector<Ical>& before,
               const std::vector<Ical>& after);

    SeriesStore& m_store;
};

} // namespace Eds
