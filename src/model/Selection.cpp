/*
 * Holds the selected events, tasks and day, and turns presses and releases into changes of them.
 * Events are selected as one primary id plus a set of extra ids; the events themselves are looked
 * up among those the context has loaded, so an id can outlast its event. The compound methods open
 * an operation and go through the setters, which open their own on the same batch. A press acts
 * first on an unselected event, while toggling and narrowing a group wait for the release.
 */
#include "model/Selection.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace {

bool togglesSelection(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
}

bool isDrag(QPointF translation)
{
    // Straight-line distance, so a diagonal move of (3, 4) counts as 5.
    return QLineF(QPointF(), translation).length() >= Selection::kDayDragDistance;
}

} // namespace

Selection::Selection(Context context, QObject* parent) : QObject(parent), m_context(std::move(context)) {}

void Selection::setSelectedEventID(const std::optional<QString>& id)
{
    const auto op = operation();
    m_batch.assign(m_primary, id, Field::PrimaryEvent);
    // Selecting an event empties the task selection; clearing the primary leaves the tasks alone.
    if (id)
        setSelectedTaskIDs({});
}

void Selection::setExtraSelected(const QSet<QString>& ids)
{
    const auto op = operation();
    m_batch.assign(m_extra, ids, Field::Extra);
}

void Selection::setSelectedDay(std::optional<Instant> day)
{
    const auto op = operation();
    m_batch.assign(m_day, day, Field::Day);
}

void Selection::setSelectedTaskIDs(const QSet<QString>& ids)
{
    const auto op = operation();
    m_batch.assign(m_taskIDs, ids, Field::TaskIDs);
}

void Selection::setTaskSelectionAnchor(const std::optional<QString>& id)
{
    const auto op = operation();
    m_batch.assign(m_taskAnchor, id, Field::TaskAnchor);
}

void Selection::setDragDays(const std::optional<DayRange>& days)
{
    const auto op = operation();
    m_batch.assign(m_dragDays, days, Field::DragDays);
}

bool Selection::isSelected(const EventInfo& event) const
{
    if (!m_primary && m_extra.isEmpty())
        return false;
    const QString id = event.id();
    return m_primary == id || m_extra.contains(id);
}

// Goes through the range's events, then each agenda day's all-day and timed ones, until `visit`
// returns true. An event that is in both places is visited more than once, so a visitor that
// collects must handle repeats.
void Selection::visitLoaded(const std::function<bool(const EventInfo&)>& visit) const
{
    for (const EventInfo& e : m_context.events()) {
        if (visit(e))
            return;
    }
    for (const AgendaDay& day : m_context.agendaDays()) {
        for (const QList<EventInfo>* list : {&day.allDay, &day.timed}) {
            for (const EventInfo& e : *list) {
                if (visit(e))
                    return;
            }
        }
    }
}

std::optional<EventInfo> Selection::selectedEvent() const
{
    if (!m_primary)
        return std::nullopt;
    std::optional<EventInfo> found;
    visitLoaded([&](const EventInfo& e) {
        if (e.id() == *m_primary)
            found = e;
        return found.has_value();
    });
    return found;
}

QList<EventInfo> Selection::selectedEvents() const
{
    QList<EventInfo> out;
    const std::optional<EventInfo> primary = selectedEvent();
    if (primary)
        out << *primary;
    if (m_extra.isEmpty())
        return out;
    // Keeps an event met again in the agenda from being listed twice.
    QSet<QString> listed;
    visitLoaded([&](const EventInfo& e) {
        const QString id = e.id();
        if (m_extra.contains(id) && id != m_primary && !listed.contains(id)) {
            listed.insert(id);
            out << e;
        }
        return false;
    });
    return out;
}

// Keeps the selected day if it lies within the event's days, else gives the event's first day. For
// an event from Monday 10:00 to Wednesday 12:00, a selected Wednesday stays, while Thursday gives
// Monday.
Instant Selection::dayToSelect(const EventInfo& event) const
{
    const Instant s = m_context.calendar().startOfDay(event.start);
    // An event without length at midnight ends at `s`, which would make the span empty; the added
    // second keeps `s` itself inside it.
    if (m_day && *m_day >= s && *m_day < std::max(s.addSecs(1), event.end))
        return *m_day;
    return s;
}

void Selection::selectOnly(const EventInfo& event)
{
    const auto op = operation();
    setExtraSelected({});
    // The primary stays as it is, and so does the selected day.
    if (m_primary == event.id())
        return;
    setSelectedEventID(event.id());
    setSelectedDay(dayToSelect(event));
}

void Selection::show(const QString& eventID, Instant day)
{
    const auto op = operation();
    setExtraSelected({});
    setSelectedEventID(eventID);
    setSelectedDay(day);
}

void Selection::selectDay(std::optional<Instant> day)
{
    const auto op = operation();
    clearEventSelection();
    setSelectedDay(day);
}

void Selection::toggleSelection(const EventInfo& event)
{
    const auto op = operation();
    const QString id = event.id();
    QSet<QString> extra = m_extra;
    // A primary whose event is no longer loaded counts as none.
    if (!selectedEvent()) {
        // The event may be one of the extras, and an id must not be both primary and extra.
        extra.remove(id);
        setExtraSelected(extra);
        setSelectedEventID(id);
        setSelectedDay(dayToSelect(event));
        return;
    }
    if (m_primary == id) {
        // Another selected event takes the primary place; which one is open, so take the earliest in load
        // order for a stable result.
        std::optional<QString> next;
        for (const EventInfo& e : m_context.events()) {
            if (extra.contains(e.id())) {
                next = e.id();
                break;
            }
        }
        // The remaining extras are not among the range's events, perhaps only in the agenda, so
        // whichever the set yields first is taken. Without extras `next` stays empty and the
        // primary is cleared.
        if (!next && !extra.isEmpty())
            next = *extra.begin();
        if (next)
            extra.remove(*next);
        setExtraSelected(extra);
        setSelectedEventID(next);
        return;
    }
    if (extra.contains(id))
        extra.remove(id);
    else
        extra.insert(id);
    setExtraSelected(extra);
}

void Selection::clearEventSelection()
{
    const auto op = operation();
    setSelectedEventID(std::nullopt);
    setExtraSelected({});
}

// Drops selected events that are no longer loaded or that `shown` refuses, and all extras when
// `extrasShown` is false. Extras are filtered before the promotion, so only a surviving one can
// become primary.
void Selection::keepShown(const std::function<bool(const EventInfo&)>& shown, bool extrasShown)
{
    const auto op = operation();
    if (m_primary) {
        const std::optional<EventInfo> primary = selectedEvent();
        if (!primary || !shown(*primary))
            setSelectedEventID(std::nullopt);
    }
    if (!m_extra.isEmpty()) {
        QSet<QString> kept;
        if (extrasShown) {
            // Returns false throughout, since every extra has to be looked for; the set absorbs
            // repeats.
            visitLoaded([&](const EventInfo& e) {
                if (m_extra.contains(e.id()) && shown(e))
                    kept.insert(e.id());
                return false;
            });
        }
        setExtraSelected(kept);
    }
    // If the primary A was dropped and B and C remain, one of them becomes primary and the other
    // stays an extra.
    if (!m_primary && !m_extra.isEmpty()) {
        QSet<QString> rest = m_extra;
        const QString promoted = *rest.begin();
        rest.remove(promoted);
        setExtraSelected(rest);
        setSelectedEventID(promoted);
    }
}

void Selection::press(const EventInfo& event, Qt::KeyboardModifiers modifiers)
{
    // Pressing an event that is already selected changes nothing yet, so a group survives until
    // `release` knows whether the pointer moved.
    if (!togglesSelection(modifiers) && !isSelected(event))
        selectOnly(event);
}

void Selection::release(const EventInfo& event, Qt::KeyboardModifiers modifiers, QPointF moved)
{
    // Each axis is tested on its own, and a move of exactly the tolerance is no longer a click.
    const bool click = std::abs(moved.x()) < kClickTolerance && std::abs(moved.y()) < kClickTolerance;
    if (togglesSelection(modifiers)) {
        if (click)
            toggleSelection(event);
        return;
    }
    // A plain click on one of several selected events narrows the selection to it; after a larger
    // move the group stays.
    if (click && !m_extra.isEmpty() && isSelected(event))
        selectOnly(event);
}

// Clears the event selection and selects the day's start on each call, whatever the distance; the
// result only tells whether the move already counts as a drag.
bool Selection::pressDay(Instant day, QPointF translation)
{
    selectDay(m_context.calendar().startOfDay(day));
    return isDrag(translation);
}

bool Selection::releaseDay(QPointF translation, bool hasCancel)
{
    // After a drag the drag days are left in place; after a shorter move they are cleared unless
    // `hasCancel` is set.
    if (isDrag(translation))
        return true;
    if (!hasCancel)
        setDragDays(std::nullopt);
    return false;
}
