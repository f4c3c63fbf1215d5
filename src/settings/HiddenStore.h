#pragma once

#include "events/EventInfo.h"
#include "settings/AppDefaults.h"

#include <QMap>
#include <QString>

/// The events hidden on this computer: hide key to the event's end in seconds since 1970 (fraction kept).
/// An entry is forgotten 60 days after its event ended.
class HiddenStore {
public:
    /// 60 days of 86,400 s.
    static constexpr double expirySecs = 5'184'000;

    /// The stored entries whose end is at least now − 60 days; an entry that is not a number is skipped, a value
    /// that is not an object gives an empty map. Writes nothing: the trimmed map is stored with the next save.
    static QMap<QString, double> load(Instant now, const PrefsStore& store = AppDefaults::store());
    /// Replaces the stored map. A stored value that did not read whole is first kept under
    /// PrefKeys::hiddenEventsUnread, unless an earlier one is already kept there.
    static void save(const QMap<QString, double>& hidden, PrefsStore& store = AppDefaults::store());

    /// The occurrence id for an occurrence of a series, so hiding acts on that occurrence only; else the event id,
    /// so a single event stays hidden when it is moved.
    static QString hideKey(const EventInfo& event);
};
