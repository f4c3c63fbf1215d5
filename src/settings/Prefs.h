#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

/// The shared display and input preferences, stored in the settings file so they travel between computers.
struct Prefs {
    /// Minutes of an event created at a point in time.
    int defaultDuration = 60;
    /// First weekday: 1 Sunday, 2 Monday … 7 Saturday.
    int weekStart = 2;
    /// Hour scrolled to the top of the day and week views.
    int dayStartHour = 8;
    bool showEndTime = false;
    bool showWeekNumbers = false;
    bool dimPast = false;
    bool mergeDuplicates = true;
    /// Alarm of a new timed event, minutes relative to its start; none adds none.
    std::optional<int> alarmTimed;
    /// Alarm of a new all-day event, minutes relative to the start of its day.
    std::optional<int> alarmAllDay;
    /// Calendar keys in the user's order.
    QStringList calendarOrder;
    /// Account titles in the user's order.
    QStringList sourceOrder;
    /// Zone id of a second time column; none shows none.
    std::optional<QString> secondTimeZone;

    bool operator==(const Prefs&) const = default;

    QJsonObject toJson() const;
    /// Absent or null members take the defaults; a wrong kind of value throws JsonReadError. No range limits.
    static Prefs fromJson(const QJsonValue& value, const QString& path);
};
