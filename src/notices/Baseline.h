#pragma once

#include "notices/WatchedEvent.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class QIODevice;

/// The change watcher's snapshot of the watched calendars over a window of days. It lives in a file of its own
/// beside the preferences: it can grow to about a megabyte, and the preferences are rewritten far more often.
struct Baseline {
    Instant from;
    Instant to;
    /// When it was taken or last brought up to date.
    Instant savedAt;
    /// One per non-repeating event and one per series, in order of start.
    QList<WatchedEvent> events;
    /// The watched calendars when it was taken; none in a snapshot stored without them.
    std::optional<QSet<QString>> calendarIDs;

    bool operator==(const Baseline&) const = default;

    QByteArray toJson() const;
    /// Writes the JSON text piece by piece, so that a large snapshot is never held whole as text; false when
    /// the device refused a piece.
    bool write(QIODevice& out) const;
    /// None for anything but a whole snapshot.
    static std::optional<Baseline> fromJson(const QByteArray& json);

    /// None when the file is missing or unreadable.
    static std::optional<Baseline> load(const QString& path);
    /// Written whole or not at all (a crash leaves the previous file); false when it could not be written.
    bool save(const QString& path) const;
};
