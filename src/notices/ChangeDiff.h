#pragma once

#include "notices/ChangeNotice.h"
#include "notices/WatchedEvent.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <functional>
#include <optional>

/// The pure half of the change watcher: snapshot entries from occurrences, and notices from two sets of entries.
class ChangeDiff {
public:
    using Lookup = std::function<std::optional<EventInfo>(const QString& eventID)>;

    /// One entry per non-repeating event and one per series (its earliest occurrence), in order of start.
    static QList<WatchedEvent> collapse(const QList<EventInfo>& occurrences);

    /// The entries of `collapse` built from a window read slice by slice, so that a busy store's occurrences
    /// are never all held at once. Slices come in order of time; each one's occurrences are taken only when
    /// they start from `from` on and before `before` (unbounded when none), so that an occurrence that two
    /// slices list is taken once.
    class Collapser {
    public:
        void add(const QList<EventInfo>& occurrences, std::optional<Instant> from, std::optional<Instant> before);
        /// The entries, held in no more room than they need.
        QList<WatchedEvent> take();

    private:
        QList<WatchedEvent> m_out;
        QSet<QString> m_series;
    };

    /// The notices for what changed from `old` to `now`, sorted by start (stable). `names` maps calendar ids to
    /// titles; `lookup` finds an event that left the entries (moved out of the window, say).
    static QList<ChangeNotice> diff(const QList<WatchedEvent>& old,
                                    const QList<WatchedEvent>& now,
                                    Instant savedAt,
                                    const QHash<QString, QString>& names,
                                    Instant at,
                                    const Lookup& lookup);
};
