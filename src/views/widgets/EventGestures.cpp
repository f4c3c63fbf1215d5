#include "views/widgets/EventGestures.h"

#include "model/AppModel.h"
#include "views/widgets/EventLook.h"
#include "views/widgets/Typing.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace {

bool togglesSelection(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
}

// The day an event selects: the day of its start, or the first loaded day for an event that began earlier.
Instant dayOf(const AppModel& model, const EventInfo& event)
{
    const Instant from = std::max(event.start, model.visibleRange().start);
    return model.calendar().startOfDay(std::min(from, std::max(event.start, event.end)));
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
    model.setSelectedDay(dayOf(model, event));
}

void EventGestures::toggleSelection(AppModel& model, const EventInfo& event)
{
    const QString id = event.id();
    QSet<QString> extra = model.extraSelected();
    if (!model.selectedEventID()) {
        extra.remove(id);
        model.setExtraSelected(extra);
        model.setSelectedEventID(id);
        model.setSelectedDay(dayOf(model, event));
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
