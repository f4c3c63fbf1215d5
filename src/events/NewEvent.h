#pragma once

#include "events/EventDraft.h"

#include <QUuid>

/// What the new-event editor opens with: a fresh id and a draft.
struct NewEvent {
    QUuid id = QUuid::createUuid();
    EventDraft draft;

    NewEvent() = default;
    explicit NewEvent(const EventDraft& d) : draft(d) {}
    bool operator==(const NewEvent&) const = default;
};
