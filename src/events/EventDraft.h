#pragma once

#include "events/EventInfo.h"
#include "events/GoogleExtras.h"

#include <QString>
#include <optional>

/// The editable form of an event, used by the editor and by every write. Empty texts mean none.
struct EventDraft {
    QString title;
    Instant start;
    Instant end;
    bool isAllDay = false;
    QString location;
    QString notes;
    QString calendarID;
    RepeatChoice repeatChoice = RepeatChoice::None;
    RepeatFreq repeatFreq = RepeatFreq::Weekly;
    int repeatInterval = 1;
    RepeatEnd repeatEnd;
    std::optional<int> alarmMinutes;
    bool busy = true;
    QString url;
    std::optional<GoogleExtras> google;

    EventDraft() = default;
    EventDraft(const QString& title, Instant start, Instant end, bool isAllDay, const QString& calendarID);
    /// The draft of an event as read: absent texts become empty; id, recurring flag, creation date and
    /// external id are not carried.
    explicit EventDraft(const EventInfo& e);

    EventDraft withoutGoogle() const;
    /// Whether two drafts write the same recurrence.
    bool sameRepeat(const EventDraft& other) const;
    /// "3 週間ごと" for every, else the choice's label.
    QString repeatLabel() const;

    bool operator==(const EventDraft&) const = default;
};
