/*
 * Gives the views one set of static calls for mouse actions on events and days. They hold no
 * state: the click rules and the measuring of movement are left to the model's selection, so a
 * view has to pass on the press as well as the release.
 */
#include "views/widgets/EventGestures.h"

#include "kit/widgets/Typing.h"
#include "model/AppModel.h"
#include "views/widgets/EventContextMenu.h"

#include <QPointer>

void EventGestures::eventPressed(AppModel& model, const EventInfo& event, Qt::KeyboardModifiers modifiers)
{
    Typing::leave();
    model.selection().press(event, modifiers);
}

void EventGestures::eventReleased(AppModel& model,
                                  const EventInfo& event,
                                  Qt::KeyboardModifiers modifiers,
                                  QPointF moved)
{
    model.selection().release(event, modifiers, moved);
}

void EventGestures::eventDoubleClicked(AppModel& model, const EventInfo& event)
{
    // The selection is set first, so the event is already the selected one when the editor opens.
    model.selectOnly(event);
    model.setEditingEvent(event);
}

void EventGestures::eventContextMenu(AppModel& model, const EventInfo& event, QWidget* parent, QPoint at)
{
    // Checked before Typing::leave, so a secondary click on a ghost does not end text editing.
    if (AppModel::isGhost(event))
        return;
    Typing::leave();
    // The view may be rebuilt while the menu is open, taking the menu with it; the guard sees that.
    QPointer<EventContextMenu> menu = new EventContextMenu(model, event, parent);
    menu->exec(at);
    // data() is null when the parent has already destroyed the menu, and deleting null does
    // nothing.
    delete menu.data();
}

bool EventGestures::dayPressed(AppModel& model, Instant day, QPointF translation)
{
    Typing::leave();
    return model.selection().pressDay(day, translation);
}

bool EventGestures::dayReleased(AppModel& model, QPointF translation, bool hasCancel)
{
    return model.selection().releaseDay(translation, hasCancel);
}

void EventGestures::selectOnly(AppModel& model, const EventInfo& event)
{
    model.selectOnly(event);
}

void EventGestures::toggleSelection(AppModel& model, const EventInfo& event)
{
    model.toggleSelection(event);
}

void EventGestures::clearEventSelection(AppModel& model)
{
    model.clearEventSelection();
}
