#pragma once

#include "events/CalendarRef.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>
#include <optional>

/// A reusable event without a date: what a new event made from it gets, from the start time of day on.
struct EventTemplate {
    QUuid id;
    QString title;
    bool isAllDay = false;
    /// Minutes after midnight; 0 for all-day templates.
    int startMinute = 540;
    /// Minutes; whole days for all-day templates.
    int duration = 60;
    QString location;
    QString notes;
    /// None: the default target calendar at the time of use.
    std::optional<CalendarRef> calendar;
    /// None: the default alarm of the shared preferences at the time of use.
    std::optional<int> alarmMinutes;
    QString url;

    /// A template with the defaults that missing members read as; its id is null until one is given.
    EventTemplate() = default;
    /// A new template with a fresh id.
    EventTemplate(const QString& title,
                  bool isAllDay,
                  int startMinute,
                  int duration,
                  const QString& location,
                  const QString& notes,
                  const std::optional<CalendarRef>& calendar,
                  std::optional<int> alarmMinutes,
                  const QString& url);

    /// "終日", "終日（2日）", or "9:00〜10:00" with the interface's range dash; past midnight wraps.
    QString whenLabel() const;

    bool operator==(const EventTemplate&) const = default;

    QJsonObject toJson() const;
    /// Missing or null members take the defaults; a wrong kind of value or an "id" that is no UUID throws
    /// JsonReadError. A record without "id" gets one derived from its position in the list and its content, so
    /// the same file gives the same ids at every read.
    static EventTemplate fromJson(const QJsonValue& value, int position, const QString& path);
};
