#pragma once

#include "events/EventSource.h"
#include "events/SourceError.h"

#include <QUuid>
#include <atomic>
#include <functional>
#include <mutex>

/// An event source over plain lists, for tests and benchmarks: events are listed when they overlap the range,
/// writes are not supported. `afterList` runs after a listing has taken its events and before it returns them
/// (from whichever thread listed), so a test can hold a listing back with the data it read.
class MemorySource : public EventSource {
public:
    QList<CalInfo> cals;
    QList<EventInfo> stored;
    std::function<void(int call)> afterList;
    std::atomic<int> listings = 0;

    AccessState requestAccess() override { return AccessState::Granted; }
    QList<CalInfo> calendars() override { return cals; }
    QList<EventInfo> events(Instant from, Instant to, const QSet<QString>& ids) override
    {
        const int call = ++listings;
        QList<EventInfo> out;
        {
            std::lock_guard guard(m_lock);
            for (const EventInfo& e : stored) {
                const bool overlaps = e.start < to && (e.end > from || (e.end == e.start && e.start >= from));
                if (overlaps && ids.contains(e.calendarID))
                    out << e;
            }
        }
        if (afterList)
            afterList(call);
        return out;
    }
    QString add(const ParsedEvent&, const QString&, std::optional<int>) override
    {
        throw StoreError(QStringLiteral("read-only"));
    }
    QString create(const EventDraft&) override { throw StoreError(QStringLiteral("read-only")); }
    std::optional<EventInfo> event(const QString& id) override
    {
        std::lock_guard guard(m_lock);
        for (const EventInfo& e : stored) {
            if (e.eventID == id)
                return e;
        }
        return std::nullopt;
    }
    EventInfo update(const EventInfo&, const EventDraft&, EditSpan) override
    {
        throw StoreError(QStringLiteral("read-only"));
    }
    DeletedEvent remove(const EventInfo&, EditSpan) override { throw StoreError(QStringLiteral("read-only")); }
    QString restore(const DeletedEvent&) override { throw StoreError(QStringLiteral("read-only")); }
    std::optional<CalendarRef> defaultCalendar() override { return std::nullopt; }
    AccessState accessNow() override { return AccessState::Granted; }

    /// Replaces the stored events while other threads may list them.
    void setStored(const QList<EventInfo>& events)
    {
        std::lock_guard guard(m_lock);
        stored = events;
    }

private:
    std::mutex m_lock;
};
