#include "views/widgets/EventGestures.h"

#include "kit/widgets/Typing.h"
#include "model/AppModel.h"
#include "views/widgets/EventLook.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace {

bool togglesSelection(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
}

// The day selecting an event selects: the day of its start, unless the selected day lies within the event
// already (a click on a multi-day event does not move the selected day off one of its days).
Instant dayToSelect(const AppModel& model, const EventInfo& event)
{
    const Instant s = model.calendar().startOfDay(event.start);
    const std::optional<Instant> selected = model.selectedDay();
    if (selected && *selected >= s && *selected < std::max(s.addSecs(1), event.end))
        return *selected;
    return s;
}

} // namespace

void EventGestures::eventPressed(AppModel& model, const EventInfo& event, Qt::KeyboardModifiers modifiers)
{
    Typing::leave();
    if (!togglesSelection(modifiers) && !EventLook::isSelected(model, event))
        selectOnly(model, event);
}

void EventGestures::eventReleased(AppModel& model,
                                  const EventInfo& event,
                                  Qt::KeyboardModifiers modifiers,
                                  QPointF moved)
{
    const bool click = std::abs(moved.x()) < kClickTolerance && std::abs(moved.y()) < kClickTolerance;
    if (togglesSelection(modifiers)) {
        if (click)
            toggleSelection(model, event);
        return;
    }
    if (click && !model.extraSelected().isEmpty() && EventLook::isSelected(model, event))
        selectOnly(model, event);
}

void EventGestures::eventDoubleClicked(AppModel& model, const EventInfo& event)
{
    selectOnly(model, event);
    model.setEditingEvent(event);
}

bool EventGestures::dayPressed(AppModel& model, Instant day, QPointF translation)
{
    Typing::leave();
    if (model.selectedEventID() || !model.extraSelected().isEmpty())
        clearEventSelection(model);
    const Instant start = model.calendar().startOfDay(day);
    if (model.selectedDay() != start)
        model.setSelectedDay(start);
    return QLineF(QPointF(), translation).length() >= kDayDragDistance;
}

bool EventGestures::dayReleased(AppModel& model, QPointF translation, bool hasCancel)
{
    if (QLineF(QPointF(), translation).length() >= kDayDragDistance)
        return true;
    if (!hasCancel && model.dragDays())
        model.setDragDays(std::nullopt);
    return false;
}

void EventGestures::selectOnly(AppModel& model, const EventInfo& event)
{
    model.setExtraSelected({});
    if (model.selectedEventID() == event.id())
        return;
    model.setSelectedEventID(event.id());
    model.setSelectedDay(dayToSelect(model, event));
}

void EventGestures::toggleSelection(AppModel& model, const EventInfo& event)
{
    const QString id = event.id();
    QSet<QString> extra = model.extraSelected();
    // A primary whose event is no longer loaded counts as none.
    if (!model.selectedEvent()) {
        extra.remove(id);
        model.setExtraSelected(extra);
        model.setSelectedEventID(id);
        model.setSelectedDay(dayToSelect(model, event));
        return;
    }
    if (model.selectedEventID() == id) {
        // Another selected event takes the primary place; which one is open, so take the earliest in load
        // order for a stable result.
        std::optional<QString> next;
        for (const EventInfo& e : model.events()) {
            if (extra.contains(e.id())) {
                next = e.id();
                break;
            }
        }
        if (!next && !extra.isEmpty())
            next = *extra.begin();
        if (next)
            extra.remove(*next);
        model.setExtraSelected(extra);
        model.setSelectedEventID(next);
        return;
    }
    if (extra.contains(id))
        extra.remove(id);
    else
        extra.insert(id);
    model.setExtraSelected(extra);
}

void EventGestures::clearEventSelection(AppModel& model)
{
    model.clearEventSelection();
}
