#pragma once

#include "events/EventInfo.h"

#include <QColor>

class AppModel;

/// What the event views read of the model's state for one event: its ground colour, whether it is selected,
/// faded or writable, and whether it is a ghost preview. Read afresh at every paint, never kept.
class EventLook {
public:
    /// The colour of the event's calendar (the model's grey when it has no such calendar).
    static QColor color(const AppModel& model, const EventInfo& event);
    /// The primary selection or among the further selected events.
    static bool isSelected(const AppModel& model, const EventInfo& event);
    /// Past with the dim-past preference on, hidden, or cut to the event clipboard.
    static bool isDimmed(const AppModel& model, const EventInfo& event);
    /// Its calendar is loaded and writable.
    static bool isWritable(const AppModel& model, const EventInfo& event);
    /// A move or repeat preview ("plenna-move-preview", "plenna-repeat-preview").
    static bool isGhost(const EventInfo& event);

    static constexpr const char* dragPreviewID = "plenna-drag-preview";
    static constexpr const char* movePreviewID = "plenna-move-preview";
    static constexpr const char* repeatPreviewID = "plenna-repeat-preview";
};
