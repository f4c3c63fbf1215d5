#pragma once

#include "events/EventSource.h"

#include <QObject>

#include <memory>

/// The event source over the system store (Evolution Data Server): the feed keeps the mirror, the series
/// planner decides what an edit writes and the series writer writes it, all or nothing.
///
/// Every enabled calendar is mirrored in process: a live view on each calendar delivers every stored
/// component and then every change, and occurrences are expanded here, detached instances replacing the
/// occurrences they override. events() reads only the mirror (an immutable snapshot taken under a lock), so
/// it is safe on any thread and never waits for the store. Writes go through the calendar's client after every
/// check has passed, and the mirror takes the written UID from the store at once, so a read right after a
/// write shows it.
///
/// Event ids: "<calendar id>/<UID>". A UID alone is not enough: it may repeat across calendars. The calendar
/// id is the store's source id, a file name, so it never holds "/", and the id splits at the first "/".
/// A move between calendars keeps the UID, so a lookup by an id whose calendar no longer holds the UID looks
/// for the UID in the other calendars: event(eventID:) still finds an event that moved, under its new id.
///
/// Store changes (view signals and calendar-list changes) are coalesced into one storeChanged() 0.3 s after
/// the last one. Store callbacks need Qt's GLib event dispatcher; without it the source reports access denied.
class EdsSource : public QObject, public EventSource {
    Q_OBJECT
public:
    explicit EdsSource(QObject* parent = nullptr);
    ~EdsSource() override;

    AccessState requestAccess() override;
    QList<CalInfo> calendars() override;
    QList<EventInfo> events(Instant from, Instant to, const QSet<QString>& calendarIDs) override;
    QString add(const ParsedEvent& parsed, const QString& calendarID, std::optional<int> alarmMinutes) override;
    QString create(const EventDraft& draft) override;
    std::optional<EventInfo> event(const QString& eventID) override;
    EventInfo update(const EventInfo& event, const EventDraft& draft, EditSpan span) override;
    DeletedEvent remove(const EventInfo& event, EditSpan span) override;
    QString restore(const DeletedEvent& deleted) override;
    std::optional<CalendarRef> defaultCalendar() override;
    AccessState accessNow() override;

    /// Re-reads the calendar list from the store now and connects calendars that appeared (done by itself on
    /// every calendar-list change; the model calls it after access was newly granted).
    void reset() override;

Q_SIGNALS:
    /// Something in the store changed; emitted once, 0.3 s after the last change of a burst (with the source's
    /// change notification).
    void storeChanged();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
