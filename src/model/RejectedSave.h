#pragma once

#include "events/EditSpan.h"
#include "events/EventDraft.h"
#include "events/EventInfo.h"

/// A save the source refused, with what the user had typed, so the editor can open on it again.
struct RejectedSave {
    EventInfo event;
    EventDraft draft;
    EditSpan span = EditSpan::ThisEvent;
};
