#pragma once

#include "core/AppCalendar.h"
#include "core/Period.h"
#include "events/EventDraft.h"

#include <QList>

/// The dimmed occurrences that show where a repeat rule being edited will put the event, within the loaded range.
class RepeatGhosts {
public:
    static constexpr const char* kID = "plenna-repeat-preview";
    static constexpr qsizetype kMax = 500;

    /// None for no rule or a rule the editor does not edit. A new event shows its own first occurrence too; an
    /// existing one shows it already.
    static QList<EventInfo>
    make(const EventDraft& draft, bool isNew, const TimeRange& loaded, const AppCalendar& calendar);
};
