#include "notices/WatchedSource.h"

#include <QDebug>
#include <exception>

WatchedSource::WatchedSource(std::shared_ptr<EventSource> base) : m_base(std::move(base)) {}

void WatchedSource::setAfterWrite(std::function<void()> action)
{
    m_afterWrite = std::move(action);
}

void WatchedSource::runAfterWrite()
{
    if (!m_afterWrite)
        return;
    // The caller must learn what became of its write, not of the bookkeeping after it: an error here would report
    // a saved event as not saved (and leave it without an undo step), or hide why a write failed.
    try {
        m_afterWrite();
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("after-write action failed: ") + QString::fromUtf8(e.what());
    } catch (...) {
        qWarning().noquote() << QStringLiteral("after-write action failed");
    }
}

template <typename Write> auto WatchedSource::written(Write&& write)
{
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
