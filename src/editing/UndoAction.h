#pragma once

#include "events/DeletedEvent.h"
#include "events/EditSpan.h"
#include "events/EventDraft.h"
#include "events/EventInfo.h"
#include "settings/AppSettings.h"
#include "settings/LocalPrefs.h"
#include "tasks/TaskChange.h"

#include <QList>
#include <QString>
#include <variant>

/// An event the app created, to remove again by its id (a series goes as a whole).
struct AddedEvent {
    QString eventID;
    bool operator==(const AddedEvent&) const = default;
};

/// An occurrence to remove again with a span: the cut-off tail of a series whose rules were put back.
struct RemovedOccurrence {
    EventInfo occurrence;
    EditSpan span = EditSpan::ThisEvent;
    bool operator==(const RemovedOccurrence&) const = default;
};

/// One item that an entry removes again.
using Removal = std::variant<AddedEvent, RemovedOccurrence>;

/// Removes again what a command created (undo of a creation, redo of a deletion).
struct RemoveAgain {
    QList<Removal> removals;
    bool operator==(const RemoveAgain&) const = default;
};

/// Writes `previous` back over the occurrence `current` as last read (undo of an edit).
struct RestoreEdit {
    EventInfo current;
    EventDraft previous;
    EditSpan span = EditSpan::ThisEvent;
    bool operator==(const RestoreEdit&) const = default;
};

/// Brings deleted events back (undo of a deletion).
struct RestoreDeleted {
    QList<DeletedEvent> deleted;
};

/// A task change to reverse through the task writer; the reversal runs asynchronously on the task side.
struct TaskUndo {
    TaskChange change;
    bool operator==(const TaskUndo&) const = default;
};

/// Puts back the whole shared settings and this computer's preferences (undo of a settings import).
struct SettingsUndo {
    AppSettings shared;
    LocalPrefs local;
    bool operator==(const SettingsUndo&) const = default;
};

/// One entry of the undo history; the redo stack holds the same kinds.
using UndoAction = std::variant<RemoveAgain, RestoreEdit, RestoreDeleted, TaskUndo, SettingsUndo>;
