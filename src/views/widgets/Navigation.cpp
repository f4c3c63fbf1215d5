/*
 * Each command first writes the new mode or anchor to the model, then reloads its events, and only
 * then drops selected ids that are no longer loaded. That order matters, because
 * dropHiddenSelection() compares the selection with model.events() and would otherwise test it
 * against the old period. goToday() clears the selection outright, so it skips that step.
 */
#include "views/widgets/Navigation.h"

#include "model/AppModel.h"
#include "store/PrefKeys.h"
#include "store/PrefsStore.h"

void Navigation::dropHiddenSelection(AppModel& model)
{
    QSet<QString> loaded;
    for (const EventInfo& e : model.events())
        loaded.insert(e.id());
    if (model.selectedEventID() && !loaded.contains(*model.selectedEventID()))
        model.setSelectedEventID(std::nullopt);
    // The set is edited as a copy and written back whole; erase() returns the next element, so the
    // loop advances by hand only past ids it keeps.
    QSet<QString> extra = model.extraSelected();
    for (auto it = extra.begin(); it != extra.end();) {
        if (loaded.contains(*it))
            ++it;
        else
            it = extra.erase(it);
    }
    model.setExtraSelected(extra);
}

bool Navigation::setViewMode(AppModel& model, ViewMode mode)
{
    if (model.viewMode() == mode)
        return false;
    model.setViewMode(mode);
    model.setAgendaPin(std::nullopt);
    if (model.persistSelection())
        model.prefsStore().setValue(PrefKeys::viewMode, ViewModes::rawValue(mode));
    model.reloadEvents();
    dropHiddenSelection(model);
    return true;
}

void Navigation::move(AppModel& model, int n)
{
    const AppCalendar& cal = model.calendar();
    const Instant anchor = model.anchor();
    Instant next = anchor;
    switch (model.viewMode()) {
    case ViewMode::Day:
        next = cal.add(CalUnit::Day, n, anchor);
        break;
    case ViewMode::Week:
        next = cal.add(CalUnit::Day, 7 * n, anchor);
        break;
    case ViewMode::Month:
    case ViewMode::List:
        // Counts from the month's start, not the anchor, so a late day such as the 31st never has
        // to be fitted into a shorter month.
        next = cal.add(CalUnit::Month, n, model.monthStart(anchor));
        break;
    case ViewMode::Quarter:
        next = cal.add(CalUnit::Month, 3 * n, model.quarterStart(anchor));
        break;
    case ViewMode::Year:
        next = cal.add(CalUnit::Year, n, model.yearStart(anchor));
        break;
    }
    model.setAnchor(next);
    model.reloadEvents();
    dropHiddenSelection(model);
}

void Navigation::goToday(AppModel& model)
{
    model.setAnchor(model.calendar().startOfDay(model.clock()()));
    model.setAgendaAnchor(std::nullopt);
    model.setSelectedDay(std::nullopt);
    model.setSelectedEventID(std::nullopt);
    model.setExtraSelected({});
    model.reloadEvents();
}

void Navigation::showDay(AppModel& model, Instant day)
{
    model.setAnchor(model.calendar().startOfDay(day));
    // The anchor is already set, so the reload inside a mode change loads the new day; false means
    // no reload took place, and it is done here.
    if (!setViewMode(model, ViewMode::Day)) {
        model.reloadEvents();
        dropHiddenSelection(model);
    }
}
