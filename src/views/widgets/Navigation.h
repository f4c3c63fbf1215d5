#pragma once

#include "model/Instant.h"
#include "model/ViewMode.h"

class AppModel;

/// The pane's navigation commands on the model: change the mode, move the period, go to today, show a day.
/// They use only the model's published fields and its reload, so the pane and the automation scene share one
/// form of each command.
class Navigation {
public:
    /// False and nothing when `mode` is the current mode; otherwise sets it, stores it when the model persists
    /// its selection, reloads the visible range and drops a selection that the new range hides.
    static bool setViewMode(AppModel& model, ViewMode mode);
    /// Moves the shown period by n days, weeks, months, quarters or years (by mode), reloads, drops a
    /// selection the new range hides.
    static void move(AppModel& model, int n);
    /// Today's start becomes the anchor; the agenda anchor, the selected day and the event selection are
    /// cleared; reloads.
    static void goToday(AppModel& model);
    /// Shows the day in day mode (the mode change reloads); in day mode already, reloads and drops a hidden
    /// selection.
    static void showDay(AppModel& model, Instant day);

private:
    static void dropHiddenSelection(AppModel& model);
};
