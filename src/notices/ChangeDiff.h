#pragma once

#include "notices/ChangeNotice.h"
#include "notices/WatchedEvent.h"

#include <QHash>
#include <QList>
#include <functional>
#include <optional>

/// The pure half of the change watcher: snapshot entries from occurrences, and notices from two sets of entries.
class ChangeDiff {
public:
    using Lookup = std::function<std::optional<EventInfo>(const QString& eventID)>;

    /// One entry per non-repeating event and one per series (its earliest occurrence), in order of start.
    static QList<WatchedEvent> collapse(const QList<EventInfo>& occurrences);

    /// The notices for what changed from `old` to `now`, sorted by start (stable). `names` maps calendar ids to
    /// titles; `lookup` finds an event that left the entries (moved out of the window, say).
    static QList<ChangeNotice> diff(const QList<WatchedEvent>& old,
                                    const QList<WatchedEvent>& now,
                                    Instant savedAt,
                                    const QHash<QString, QString>& names,
                                    Instant at,
                                    const Lookup& lookup);
};
