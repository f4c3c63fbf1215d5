#pragma once

#include "core/Instant.h"
#include "events/EventInfo.h"

#include <QList>
#include <QString>

/// The plain text of one day's events that the copy-as-text commands put on the clipboard: the day heading, then
/// one line per event (all-day first, then by start), or "予定なし".
class DayText {
public:
    /// `dayStart` and `dayEnd` bound the day; `events` are the events read for it in load order (those outside
    /// the day are left out).
    static QString make(Instant dayStart, Instant dayEnd, const QList<EventInfo>& events);
};
