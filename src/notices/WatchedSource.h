#pragma once

#include "events/EventSource.h"

#include <functional>
#include <memory>

/// An event source that forwards every call to the one it wraps and, after each write (add, create, update,
/// remove, restore), runs an action, whether the write succeeded or threw. The model re-takes the change
/// watcher's baseline there, so its own writes never count as changes made elsewhere. Calls made on the wrapped
/// source directly run nothing.
class WatchedSource : public EventSource {
public:
    explicit WatchedSource(std::shared_ptr<EventSource> base);

    EventSource& base() const { return *m_base; }
    const std::shared_ptr<EventSource>& sharedBase() const { return m_base; }
    /// Runs after each write; does nothing until set. Set once, on the main thread, before writes begin. An error
    /// it throws is logged and changes neither the write's result nor its error.
    void setAfterWrite(std::function<void()> action);

    AccessState requestAccess() override;
    QList<CalInfo> calendars() override;
    /// Adds nothing; safe from a background thread as far as the wrapped source's listing is.
    QList<EventInfo> events(Instant from, Instant to, const QSet<QString>& calendarIDs) override;
    QString add(const ParsedEvent& parsed, const QString& calendarID, std::optional<int> alarmMinutes) override;
    QString create(const EventDraft& draft) override;
    std::optional<EventInfo> event(const QString& eventID) override;
    EventInfo update(const EventInfo& event, const EventDraft& draft, EditSpan span) override;
    DeletedEvent remove(const EventInfo& event, EditSpan span) override;
    QString restore(const DeletedEvent& deleted) override;
    std::optional<CalendarRef> defaultCalendar() override;
    AccessState accessNow() override;

private:
    template <typename Write> auto written(Write&& write);
    void runAfterWrite();

    std::shared_ptr<EventSource> m_base;
    std::function<void()> m_afterWrite;
};
