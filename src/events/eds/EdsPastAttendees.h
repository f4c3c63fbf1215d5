#pragma once

#include "events/AttendeeCandidate.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <utility>

/// Reads attendee suggestions from the past year's events of every enabled calendar of the store: the people
/// invited to them, the latest event's first. Blocking; meant for the directory's background load, on any
/// thread (it opens its own connection to the store, never the main thread's).
class EdsPastAttendees {
public:
    /// An attendee as stored: its value (normally a "mailto:" address) and its common name (empty when none).
    using Stored = std::pair<QString, QString>;

    /// The attendees of the events that occur between the same moment a year before `now` and `now`; nothing
    /// when the store cannot be reached. A calendar that fails to open or to answer is skipped.
    static QList<AttendeeCandidate> read(const QDateTime& now);
    /// The candidates of one event's attendees, in order: only mail addresses with an "@", the user's own
    /// (`own`, lower-cased) left out, and a name only where it says more than the address.
    static QList<AttendeeCandidate> candidates(const QList<Stored>& attendees, const QSet<QString>& own);
};
