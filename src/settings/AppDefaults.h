#pragma once

#include "settings/PrefsStore.h"

#include <QMap>
#include <QString>
#include <memory>

/// The app's one preference store for per-computer state.
class AppDefaults {
public:
    /// Made on first use from the process environment and the XDG config location; lives for the process.
    static PrefsStore& store();

    /// The store for an environment: the app's own file in `configDir`/<app id>, or, in automation mode
    /// (PLENNA_SNAPSHOT present), a separate file there that is emptied now, so a scripted run neither sees nor
    /// changes the user's preferences. When that file cannot be used the run keeps its preferences in memory.
    static std::unique_ptr<PrefsStore> open(const QMap<QString, QString>& env, const QString& configDir);
    static QString standardPath(const QString& configDir);
    static QString automationPath(const QString& configDir);
};
