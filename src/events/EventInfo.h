#pragma once

#include "core/Instant.h"
#include "events/RepeatChoice.h"
#include "events/RepeatEnd.h"

#include <QString>
#include <optional>

/// One occurrence of an event as the views see it. Every occurrence of a series is its own value with the
/// series' `eventID`; `id()` tells occurrences apart.
struct EventInfo {
    QString eventID;
    QString title;
    Instant start;
    Instant end;
    bool isAllDay = false;
    std::optional<QString> location;
    std::optional<QString> notes;
    QString calendarID;
    bool isRecurring = false;
    RepeatChoice repeatChoice = RepeatChoice::None;
    RepeatFreq repeatFreq = RepeatFreq::Weekly;
    int repeatInterval = 1;
    RepeatEnd repeatEnd;
    /// None = no alarm; AlarmChoice::keep = alarms the menu cannot show.
    std::optional<int> alarmMinutes;
    bool busy = true;
    std::optional<QString> url;
    std::optional<Instant> created;
    std::optional<QString> externalID;

    /// The occurrence id: eventID, "@", and the start's whole seconds since 1970 (truncated toward zero).
    QString id() const { return eventID + QLatin1Char('@') + QString::number(start.wholeSecs()); }

    bool operator==(const EventInfo&) const = default;
};

size_t qHash(const EventInfo& e, size_t seed = 0) noexcept;
