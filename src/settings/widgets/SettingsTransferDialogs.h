#pragma once

#include "model/Flash.h"

#include <optional>

class AppModel;
class QWidget;

/// The export and import commands with their file dialogs and the question before an import replaces everything.
/// Both block while a dialog is up and return the result line to show, or none when the user cancelled.
class SettingsTransferDialogs {
public:
    /// Asks where to save, then the model writes the export (and shows its own line).
    static std::optional<Flash> runExport(AppModel& model, QWidget* parent);
    /// Asks for a file, reads and checks it, asks whether to replace the current settings, then imports.
    static std::optional<Flash> runImport(AppModel& model, QWidget* parent);

    /// The largest file taken as a settings export; anything bigger is refused before it is read.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
};
