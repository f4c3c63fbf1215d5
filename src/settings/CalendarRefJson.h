#pragma once

#include "events/CalendarRef.h"

#include <QJsonObject>
#include <QJsonValue>

/// The record of a calendar reference in the app's files: "source" and "title", both required.
class CalendarRefJson {
public:
    static QJsonObject write(const CalendarRef& ref);
    /// Throws JsonReadError when the value is not such a record.
    static CalendarRef read(const QJsonValue& value, const QString& path);
};
