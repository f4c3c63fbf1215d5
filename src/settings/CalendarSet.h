#pragma once

#include "events/CalendarRef.h"

#include <QHashFunctions>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QUuid>
#include <optional>

/// A named set of calendars and task lists. Calendars are named by reference, never by this computer's ids, so
/// a set means the same on every computer; references to calendars this computer lacks stay in the list.
struct CalendarSet {
    QUuid id;
    QString name;
    QList<CalendarRef> calendars;
    QStringList taskLists;
    /// Kept from the file and written back unchanged; nothing else reads it.
    std::optional<QStringList> reminderLists;
    std::optional<CalendarRef> defaultCalendar;
    std::optional<QString> defaultTaskList;

    bool operator==(const CalendarSet&) const = default;

    QJsonObject toJson() const;
    /// Throws JsonReadError when the record lacks "id", "name" or "calendars" or holds a wrong kind of value.
    static CalendarSet fromJson(const QJsonValue& value, const QString& path);
};

size_t qHash(const CalendarSet& s, size_t seed = 0) noexcept;
