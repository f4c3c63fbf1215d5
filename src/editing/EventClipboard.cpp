/*
 * Builds records of copied or cut events and derives changed ones from them; replacing and
 * removing work on a copy and leave the original as it was. The first compares occurrence ids, the
 * second the eventID that the occurrences of a series share.
 */
#include "editing/EventClipboard.h"

#include <algorithm>

EventClipboard EventClipboard::of(QList<EventInfo> events, bool isCut)
{
    std::stable_sort(
        events.begin(), events.end(), [](const EventInfo& a, const EventInfo& b) { return a.start < b.start; });
    return EventClipboard{events, isCut};
}

bool EventClipboard::contains(const EventInfo& event) const
{
    const QString id = event.id();
    return std::any_of(events.cbegin(), events.cend(), [&](const EventInfo& e) { return e.id() == id; });
}

EventClipboard EventClipboard::replacing(const EventInfo& old, const EventInfo& updated) const
{
    EventClipboard out = *this;
    const QString id = old.id();
    for (EventInfo& e : out.events) {
        if (e.id() == id)
            e = updated;
    }
    return out;
}

std::optional<EventClipboard> EventClipboard::removing(const QString& eventID) const
{
    EventClipboard out = *this;
    out.events.removeIf([&](const EventInfo& e) { return e.eventID == eventID; });
    // A record that was empty before also ends as none.
    if (out.events.isEmpty())
        return std::nullopt;
    return out;
}
