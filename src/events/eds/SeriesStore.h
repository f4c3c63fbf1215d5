#pragma once

#include "events/eds/IcalHandles.h"

#include <QString>

#include <vector>

namespace Eds {

/// The store's writes of whole components, as the series writer uses them. Every call throws a UserError when
/// the store refuses it.
class SeriesStore {
public:
    virtual ~SeriesStore() = default;
    /// Creates components (a master and its detached instances, or single events) in one call.
    virtual void create(const QString& calendarID, const std::vector<Ical>& comps) = 0;
    /// Replaces the one stored component of a single event.
    virtual void modify(const QString& calendarID, const icalcomponent* comp) = 0;
    /// Removes every component of a UID.
    virtual void remove(const QString& calendarID, const QString& uid) = 0;
    /// A UID was written (or put back): read it again. Never throws.
    virtual void settle(const QString& calendarID, const QString& uid) = 0;
};

} // namespace Eds
