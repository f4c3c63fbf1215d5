#pragma once

#include "core/AccessState.h"
#include "events/CalInfo.h"
#include "events/DeletedEvent.h"
#include "events/EditSpan.h"
#include "events/EventDraft.h"
#include "events/EventInfo.h"
#include "events/ParsedEvent.h"

#include <QList>
#include <QSet>
#include <functional>
#include <optional>

/// The app's only access to calendars and events. Failing calls throw a SourceError (checked before anything
/// is written, so the store stays unchanged) or a StoreError with the store's own description.
///
/// Everything is called on the main thread, except events(), which the year view also calls from a
/// background thread concurrently with main-thread calls.
class EventSource {
public:
    virtual ~EventSource() = default;

    /// Asks for access when it has not been decided and returns the state; never throws.
    virtual AccessState requestAccess() = 0;
    /// Every event calendar, writable or not, in the source's own order.
    virtual QList<CalInfo> calendars() = 0;
    /// Every occurrence in the calendars whose time overlaps the range from `from` to `to`; unknown ids are
    /// ignored, an empty set gives an empty list. Order unspecified. Thread-safe.
    virtual QList<EventInfo> events(Instant from, Instant to, const QSet<QString>& calendarIDs) = 0;
    /// Saves one new event from a parsed line (no recurrence, no notes; one alarm when minutes are given).
    /// Returns the new event's id.
    virtual QString add(const ParsedEvent& parsed, const QString& calendarID, std::optional<int> alarmMinutes) = 0;
    /// Saves a draft as a new event with recurrence, alarm, availability and link. Returns its id.
    virtual QString create(const EventDraft& draft) = 0;
    /// The event with that id; for a series, its first occurrence.
    virtual std::optional<EventInfo> event(const QString& eventID) = 0;
    /// Writes a draft over an occurrence as last read, for the span. Returns the occurrence read back.
    virtual EventInfo update(const EventInfo& event, const EventDraft& draft, EditSpan span) = 0;
    /// Removes an occurrence (and, with futureEvents on a series, all that follow). Returns what restores it.
    virtual DeletedEvent remove(const EventInfo& event, EditSpan span) = 0;
    /// Brings a removed event back. Returns the restored event's id: the series' own when the rules went back
    /// onto a surviving series, a new one otherwise.
    virtual QString restore(const DeletedEvent& deleted) = 0;
    /// The store's default calendar for new events.
    virtual std::optional<CalendarRef> defaultCalendar() = 0;
    /// The current access state, without asking.
    virtual AccessState accessNow() = 0;
    /// Re-reads the calendar list now (after access was newly granted); sources without one do nothing.
    virtual void reset() {}

    /// Runs, on the main thread, after something changed in the source that none of the calls above did (once
    /// for a burst of changes). Set once, before changes can arrive.
    void setOnChange(std::function<void()> action) { m_onChange = std::move(action); }

protected:
    void notifyChanged()
    {
        if (m_onChange)
            m_onChange();
    }

private:
    std::function<void()> m_onChange;
};
