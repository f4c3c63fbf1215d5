#pragma once

#include "core/UserError.h"
#include "editing/UndoOutcome.h"

#include <functional>

class EventSource;

/// The failure of an undo of a settings import while the current settings file has a problem.
class SettingsUndoError : public UserError {
public:
    static SettingsUndoError setsProblem(const QString& problem);

private:
    using UserError::UserError;
};

/// Performs one entry of the history: writes the inverse change through the event source (or, for settings,
/// through the owner's swap) and says what it did. Touches no stack and no selection.
class UndoPerformer {
public:
    /// Puts the given settings and preferences in place and returns those that were there before; throws a
    /// UserError when it cannot, having changed nothing.
    using SettingsSwap = std::function<SettingsUndo(const SettingsUndo&)>;

    explicit UndoPerformer(EventSource& source, SettingsSwap swapSettings = {});

    /// Throws a UserError when the entry as a whole fails (an edit that cannot be written back, settings that
    /// cannot be put back). Failing items of a removal or a restore of several events do not throw; they are
    /// listed in the outcome. A task entry is not performed here (task reversals run asynchronously).
    UndoOutcome perform(const UndoAction& action);

private:
    UndoOutcome removeAgain(const RemoveAgain& entry);
    UndoOutcome restoreEdit(const RestoreEdit& entry);
    UndoOutcome restoreDeleted(const RestoreDeleted& entry);
    UndoOutcome settings(const SettingsUndo& entry);

    EventSource& m_source;
    SettingsSwap m_swapSettings;
};
