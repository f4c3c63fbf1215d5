#pragma once

#include "events/EditSpan.h"
#include "events/EventInfo.h"

#include <QStringList>
#include <QUuid>
#include <optional>

/// What a removal keeps so that it can be undone.
struct DeletedEvent {
    EventInfo info;
    EditSpan span = EditSpan::ThisEvent;
    /// The series' recurrence rules, with what else a restore of them needs (the occurrences changed on their
    /// own), in the source's own text form, kept only when the removal cut off the rest of a repeating series;
    /// meaningful only to the source that made them.
    std::optional<QStringList> rules;
    /// After a futureEvents removal, earlier occurrences still exist.
    bool seriesRemains = false;
    /// The event's alarms in the source's own text form.
    std::optional<QStringList> alarms;
    bool hadAttendees = false;
    /// Names this removal; a source may keep its own record under it.
    QString token = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();

    DeletedEvent() = default;
    DeletedEvent(const EventInfo& i, EditSpan s) : info(i), span(s) {}

    /// What the user is told after a restore: the attendees cannot come back, or a single occurrence came
    /// back as a one-off event; none otherwise.
    std::optional<QString> restoreNote() const;
};
