#include "notices/WatchedSource.h"

WatchedSource::WatchedSource(std::shared_ptr<EventSource> base) : m_base(std::move(base)) {}

void WatchedSource::setAfterWrite(std::function<void()> action)
{
    m_afterWrite = std::move(action);
}

void WatchedSource::runAfterWrite()
{
    if (m_afterWrite)
        m_afterWrite();
}

template <typename Write> auto WatchedSource::written(Write&& write)
{
    // Only the write itself is guarded: an action that throws after a successful write must not run again.
    auto result = [&] {
        try {
            return write();
        } catch (...) {
            // A failed write may still have changed the store halfway; the baseline must follow either way.
            runAfterWrite();
            throw;
        }
    }();
    runAfterWrite();
    return result;
}

AccessState WatchedSource::requestAccess()
{
    return m_base->requestAccess();
}

QList<CalInfo> WatchedSource::calendars()
{
    return m_base->calendars();
}

QList<EventInfo> WatchedSource::events(Instant from, Instant to, const QSet<QString>& calendarIDs)
{
    return m_base->events(from, to, calendarIDs);
}

QString WatchedSource::add(const ParsedEvent& parsed, const QString& calendarID, std::optional<int> alarmMinutes)
{
    return written([&] { return m_base->add(parsed, calendarID, alarmMinutes); });
}

QString WatchedSource::create(const EventDraft& draft)
{
    return written([&] { return m_base->create(draft); });
}

std::optional<EventInfo> WatchedSource::event(const QString& eventID)
{
    return m_base->event(eventID);
}

EventInfo WatchedSource::update(const EventInfo& event, const EventDraft& draft, EditSpan span)
{
    return written([&] { return m_base->update(event, draft, span); });
}

DeletedEvent WatchedSource::remove(const EventInfo& event, EditSpan span)
{
    return written([&] { return m_base->remove(event, span); });
}

QString WatchedSource::restore(const DeletedEvent& deleted)
{
    return written([&] { return m_base->restore(deleted); });
}

std::optional<CalendarRef> WatchedSource::defaultCalendar()
{
    return m_base->defaultCalendar();
}

AccessState WatchedSource::accessNow()
{
    return m_base->accessNow();
}
