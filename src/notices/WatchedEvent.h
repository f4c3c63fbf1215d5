#pragma once

#include "core/Instant.h"
#include "events/EventInfo.h"

#include <QJsonObject>
#include <QString>
#include <optional>

/// One entry of the change watcher's snapshot: a non-repeating event, or a repeating series by its earliest
/// occurrence in the watched window.
struct WatchedEvent {
    /// The store's id, shared by every occurrence of a series.
    QString eventID;
    QString title;
    QString calendarID;
    /// The event's UID when the store has one. On the system store the id carries the calendar, so an event
    /// moved between two calendars keeps only its UID.
    std::optional<QString> uid;
    Instant start;
    Instant end;
    std::optional<Instant> created;
    bool isAllDay = false;
    bool isRecurring = false;

    bool operator==(const WatchedEvent&) const = default;

    static WatchedEvent from(const EventInfo& event);
    /// What tells events apart across checks: the UID where present, else the store's id.
    QString identity() const { return uid.value_or(eventID); }
    /// Calendar, title, start and end: equal for an event stored again under a new id.
    QString key() const;

    QJsonObject toJson() const;
    /// Throws JsonReadError for anything but a whole entry.
    static WatchedEvent fromJson(const QJsonValue& value, const QString& path);
};
