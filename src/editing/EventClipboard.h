#pragma once

#include "events/EventInfo.h"

#include <QList>
#include <QString>
#include <optional>

/// Events the user copied or cut inside the app. The system clipboard never holds them; while the record is a
/// cut, its events stay where they are and the views draw them faded.
struct EventClipboard {
    /// Sorted by start.
    QList<EventInfo> events;
    bool isCut = false;

    /// A record of the events, sorted by start (equal starts keep their order).
    static EventClipboard of(QList<EventInfo> events, bool isCut);

    /// Compares occurrence ids: another occurrence of the same series is not contained.
    bool contains(const EventInfo& event) const;
    /// Every copy of the old occurrence replaced by the new one, in its place, even when the new one starts at
    /// another time.
    EventClipboard replacing(const EventInfo& old, const EventInfo& updated) const;
    /// Without every occurrence of the event (all of a series); none when nothing remains.
    std::optional<EventClipboard> removing(const QString& eventID) const;

    bool operator==(const EventClipboard&) const = default;
};
