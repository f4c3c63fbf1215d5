#pragma once

#include <QString>

/// A failure of the hosted-calendar path, told to the user through its description.
struct GoogleCalendarError {
    enum class Kind { CalendarNotFound, Api, NoAccess, EventNotFound };

    Kind kind = Kind::NoAccess;
    /// The calendar's name (CalendarNotFound) or the service's message (Api).
    QString text;
    /// The service's status code (Api).
    int status = 0;

    static GoogleCalendarError calendarNotFound(const QString& name) { return {Kind::CalendarNotFound, name, 0}; }
    static GoogleCalendarError api(int status, const QString& message) { return {Kind::Api, message, status}; }
    static GoogleCalendarError noAccess() { return {Kind::NoAccess, {}, 0}; }
    static GoogleCalendarError eventNotFound() { return {Kind::EventNotFound, {}, 0}; }

    QString description() const;
    bool operator==(const GoogleCalendarError&) const = default;
};
