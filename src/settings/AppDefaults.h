#pragma once

#include "core/RunOptions.h"
#include "settings/PrefsStore.h"

#include <QMap>
#include <QString>
#include <memory>

/// The app's one preference store for per-computer state.
class AppDefaults {
public:
    /// Made on first use from the run's options (see RunOptions) and the XDG config location; lives for the
    /// process.
    static PrefsStore& store();

    /// The store for an environment: the app's own file in `configDir`/<app id>, or, in automation mode
    /// (PLENNA_SNAPSHOT present), a file in the run's own temporary folder (AutomationFolder), emptied now, so a
    /// scripted run neither sees nor changes the user's preferences, nor those of another run. Without that
    /// folder the run keeps its preferences in memory.
    static std::unique_ptr<PrefsStore> open(const RunOptions& options, const QString& configDir);
    static QString standardPath(const QString& configDir);
    /// The automation run's file; empty when its folder cannot be made.
    static QString automationPath();
};
