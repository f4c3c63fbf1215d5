#pragma once

#include "events/AttendeeCandidate.h"

#include <QList>

/// Reads attendee suggestions from the desktop's address books in the store: one candidate per e-mail address
/// of every contact, the default book first. Blocking; meant for the directory's background load, on any
/// thread (it opens its own connection to the store, never the main thread's).
class EdsContactsReader {
public:
    /// Every contact's addresses in the books' order; nothing when the store cannot be reached. A book that
    /// fails to open or to answer is skipped, and the others are still read.
    static QList<AttendeeCandidate> read();
};
