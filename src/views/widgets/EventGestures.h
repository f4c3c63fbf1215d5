#pragma once

#include "core/Instant.h"
#include "events/EventInfo.h"
#include "model/Selection.h"

#include <QPoint>
#include <QPointF>
#include <Qt>

class AppModel;
class QWidget;

/// The mouse behaviour shared by every view that shows an event or a day: selection on press, Shift or Ctrl
/// toggling, double click to open the editor, and the press on a day cell. Views forward their mouse events
/// here with the modifiers of the moment; this adds what only a window has (ending text editing, opening the
/// editor) to the selection's own click rules.
class EventGestures {
public:
    /// Movement (per axis) under which a release still counts as a click.
    static constexpr double kClickTolerance = Selection::kClickTolerance;
    /// Straight-line distance after which a press on a day becomes a drag.
    static constexpr double kDayDragDistance = Selection::kDayDragDistance;

    /// Button down on an event: ends text editing; selects only this event unless Shift or Ctrl is held or
    /// it is already selected.
    static void eventPressed(AppModel& model, const EventInfo& event, Qt::KeyboardModifiers modifiers);
    /// Button up after `moved` (release point − press point). A click with Shift or Ctrl toggles the event in
    /// the selection; a plain click inside a multi-selection keeps only this event.
    static void eventReleased(AppModel& model, const EventInfo& event, Qt::KeyboardModifiers modifiers, QPointF moved);
    /// Selects only this event and opens the editor on it.
    static void eventDoubleClicked(AppModel& model, const EventInfo& event);
    /// A secondary click: the event's context menu at `at` (global), over `parent`. Ghosts have none.
    static void eventContextMenu(AppModel& model, const EventInfo& event, QWidget* parent, QPoint at);

    /// Button down (and every move while it is down) on the cell of `day`: ends text editing, clears the event
    /// selection and selects the day when it is not selected already. Returns whether the press has become a
    /// drag (the caller then runs its drag action).
    static bool dayPressed(AppModel& model, Instant day, QPointF translation);
    /// Button up on a day cell: true when the press was a drag (the caller runs its end action); otherwise
    /// the caller's cancel action, or without one a day range being dragged out is cleared.
    static bool dayReleased(AppModel& model, QPointF translation, bool hasCancel);

    // The selection operations the gestures use.
    static void selectOnly(AppModel& model, const EventInfo& event);
    static void toggleSelection(AppModel& model, const EventInfo& event);
    static void clearEventSelection(AppModel& model);
};
