#pragma once

#include "events/EventDraft.h"

#include <QString>

/// The editor's automation values: PLENNA_EDITOR_REPEAT "choice[:count]" and PLENNA_EDITOR_POPOVER
/// "repeat" / "alarm", read when a sheet comes on screen in automation mode.
class RepeatAutomation {
public:
    enum class Popover { None, Repeat, Alarm };

    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 999;
    /// How long after the sheet appears the named popover opens.
    static constexpr int kPopoverDelayMs = 300;

    /// Stores a choice's raw value as it is (no popover, no conversion of fixed choices); a second piece that is
    /// a whole number ends the rule after that many occurrences, kept within the count field's 1…999. Empty
    /// pieces are dropped; anything unreadable changes nothing.
    static void applyRepeat(EventDraft& draft, const QString& value);
    static Popover popover(const QString& value);
};
