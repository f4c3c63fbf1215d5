#pragma once

#include "core/Instant.h"
#include "editing/UndoAction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// An event that came back under another id, or moved to another calendar: values still on the stacks that name
/// the old id must name the new one, or undoing them later would miss the event.
struct IdChange {
    QString fromEventID;
    QString toEventID;
    QString toCalendarID;
    /// Set when only one occurrence of a series became an event of its own: only values of that occurrence (by
    /// occurrence id) follow, the rest of the series keeps its id.
    std::optional<QString> onlyOccurrence;

    /// The value as it names the event now.
    EventInfo applied(const EventInfo& event) const;
    bool operator==(const IdChange&) const = default;
};

/// What performing one entry did, for the history and for the model that owns the selection and the shown period.
struct UndoOutcome {
    /// The entry that undoes what was just done; none when nothing was done.
    std::optional<UndoAction> inverse;
    /// A short description; may be empty.
    QString detail;
    /// Titles of the items that were not handled.
    QStringList failed;
    /// The items that failed for a passing reason (the store busy, a calendar offline), to keep on the stack they
    /// came from so a later try can still do them. Items that can never be done (the event is gone) are not kept.
    std::optional<UndoAction> remainder;

    /// When the occurrence with this id is selected, the occurrence to select instead.
    std::optional<std::pair<QString, EventInfo>> reselect;
    /// A moment the shown period should include; the model moves to its day when it is not shown.
    std::optional<Instant> reveal;
    /// Events removed: a selected occurrence of one of them is no longer there.
    QStringList removedEventIDs;
    QList<IdChange> idChanges;
};
