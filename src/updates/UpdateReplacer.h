#pragma once

#include "updates/AppInstall.h"
#include "updates/UpdateFeed.h"

#include <QString>
#include <QStringList>

/// Replaces the running install with a verified new one after the app has quit: a small shell script, started
/// detached, waits for this process to end, copies the new version beside the old one, swaps the two with
/// `mv -T`, moves the old version to the user's Trash and removes the work folder, logging each outcome. When
/// anything fails before the swap is complete, the old version stays in place. Paths reach the script only as
/// positional arguments, never inside its text. At most one replacement is started per process, and the script
/// holds a lock beside the install while it works.
class UpdateReplacer {
public:
    /// Everything the script is told.
    struct Plan {
        qint64 pid = 0;
        /// The verified new install (inside the work folder).
        QString newApp;
        /// The running install's folder, links resolved.
        QString target;
        /// The user's Trash folder, and the name the old version gets there.
        QString trash;
        QString trashName;
        /// The ".trashinfo" text that says where the old version came from.
        QString trashInfo;
        bool relaunch = false;
        QString work;
        QString log;
        QString lock;
    };

    /// The plan for replacing `target` with `newApp`; none when `newApp` lies in no "update-…" work folder.
    static std::optional<Plan>
    plan(const QString& newApp, const QString& target, const QString& oldVersion, bool relaunch, QString* error);
    /// The script's text; it reads everything from its positional parameters.
    static QString script();
    /// The arguments of /bin/sh for `plan`.
    static QStringList arguments(const Plan& plan);

    /// Starts the replacement of the running install by `newApp`, to run once the app has quit; false with the
    /// reason when it cannot start or a replacement was already started by this process.
    static bool replaceAfterQuit(const QString& newApp,
                                 bool relaunch,
                                 QString* error,
                                 const QString& target = AppInstall::runningPrefix());
    /// Whether this process has started its replacement.
    static bool hasStarted();

    /// For automatic installation: downloads and verifies `feed`'s archive silently and, when the user quits
    /// with automatic installation still on, replaces the app then (without reopening it). Never in automation
    /// mode; once per process.
    static void prepareForQuit(const UpdateFeed& feed, const QString& currentVersion);

    /// "$XDG_STATE_HOME/<app id>/update.log".
    static QString logPath();
};
