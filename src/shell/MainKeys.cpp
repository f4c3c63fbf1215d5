/*
 * Turns one key press into a call on the model and returns whether the key was used up. Shift
 * alone steps the selected day, plain keys run the other commands, and any other mix of modifiers
 * is refused.
 */
#include "shell/MainKeys.h"

#include "model/AppModel.h"

namespace {

// Escape lets go of the tasks first, then the events, then the day.
bool escape(AppModel& model)
{
    if (!model.selectedTaskIDs().isEmpty()) {
        model.setSelectedTaskIDs({});
        return true;
    }
    // Extra selected events are enough to count as a selection here, even without a primary one.
    if (model.selectedEventID() || !model.extraSelected().isEmpty()) {
        model.clearEventSelection();
        return true;
    }
    if (model.selectedDay()) {
        model.deselectDay();
        return true;
    }
    // Nothing was selected, so Escape is left for others to handle.
    return false;
}

} // namespace

bool MainKeys::handle(AppModel& model, Key key, Modifiers m)
{
    if (m.shiftOnly()) {
        switch (key) {
        case Key::Left:
            model.moveSelectedDay(-1);
            return true;
        case Key::Right:
            model.moveSelectedDay(1);
            return true;
        // Up and Down step a whole week, 7 days.
        case Key::Up:
            model.moveSelectedDay(-7);
            return true;
        case Key::Down:
            model.moveSelectedDay(7);
            return true;
        default:
            return false;
        }
    }
    if (!m.none())
        return false;
    switch (key) {
    case Key::Backspace:
    case Key::Delete:
        // Here the model's own answer is passed on, while the arrows count as handled whatever the
        // model did.
        return model.requestDeleteSelected();
    case Key::Escape:
        return escape(model);
    case Key::Left:
        model.move(-1);
        return true;
    case Key::Right:
        model.move(1);
        return true;
    case Key::Up:
        model.selectEvent(-1);
        return true;
    case Key::Down:
        model.selectEvent(1);
        return true;
    case Key::Return:
    case Key::Enter:
        model.openSelected();
        return true;
    case Key::Other:
        return false;
    }
    return false;
}
