#pragma once

#include "events/EventSource.h"

#include <QHash>
#include <mutex>

/// Built-in demo data with a fixed clock: five calendars and 35 events in memory, nothing persisted. Every
/// automation scene runs on it, and the model's logic runs on it without a calendar store.
///
/// All calls may come from any thread: one lock guards the store, so the year view's background listing is safe.
class DemoSource : public EventSource {
public:
    DemoSource();

    /// "Google", the account of the first four calendars.
    static QString account();
    /// Tuesday 29 September 2026, 13:40:00 in the process's zone, fixed when first asked.
    static Instant now();

    AccessState requestAccess() override;
    QList<CalInfo> calendars() override;
    /// In store order; overlap is strict at both ends.
    QList<EventInfo> events(Instant from, Instant to, const QSet<QString>& calendarIDs) override;
    QString add(const ParsedEvent& parsed, const QString& calendarID, std::optional<int> alarmMinutes) override;
    QString create(const EventDraft& draft) override;
    std::optional<EventInfo> event(const QString& eventID) override;
    /// Changes the one stored occurrence, whatever the span.
    EventInfo update(const EventInfo& event, const EventDraft& draft, EditSpan span) override;
    DeletedEvent remove(const EventInfo& event, EditSpan span) override;
    /// Throws SourceError::eventNotFound when the removal is not kept (never made here, or restored already).
    QString restore(const DeletedEvent& deleted) override;
    std::optional<CalendarRef> defaultCalendar() override;
    AccessState accessNow() override;

    /// Changes the store as another device would: "delete:<title>", "add:<title>", "move:<title>:<days>" or
    /// "rename:<title>:<new title>". Anything else, or a title that names no event, changes nothing.
    void remoteChange(const QString& command);
    /// The PLENNA_REMOTE form: commands separated by ",", empty items skipped, applied in order.
    void remoteChanges(const QString& commands);

private:
    QList<EventInfo>& store();
    QString nextID(const QString& prefix);

    std::mutex m_mutex;
    const QList<CalInfo> m_cals;
    std::optional<QList<EventInfo>> m_all;
    qint64 m_added = 0;
    QHash<QString, QList<EventInfo>> m_removed;
};
