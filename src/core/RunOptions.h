#pragma once

#include <QMap>
#include <QString>
#include <optional>

/// What the environment asks of this run: every PLENNA_* variable, as one value. The app reads the process
/// environment once, at start-up, and installs the options; nothing below it reads the environment for them.
/// Parts the app builds get what they need handed down; process-wide parts (the automation switch, the timing
/// probe, the preference store) read the installed value.
struct RunOptions {
    /// PLENNA_SNAPSHOT (any value, also empty): automation mode, and the path of its capture.
    std::optional<QString> snapshot;
    /// PLENNA_REAL "1": automation mode over the real calendar store.
    bool real = false;
    /// PLENNA_FRONT "1": an automation run shows its window on screen.
    bool front = false;
    /// PLENNA_PLAIN "1": an automation run without demo extras.
    bool plain = false;
    /// PLENNA_PERF "1": the loading stages print their times.
    bool perf = false;
    /// PLENNA_DEMO_REMINDERS "1": the demo data has reminder lists too.
    bool demoReminders = false;
    /// PLENNA_FLASH_LIFE as given: how long a feedback line stays, in seconds.
    std::optional<QString> flashLife;
    /// PLENNA_SETS_PATH as given (also empty): the settings file.
    std::optional<QString> setsPath;
    /// PLENNA_FANTASTICAL_PLIST as given: the other calendar app's preferences, for the import.
    std::optional<QString> fantasticalPlist;

    bool automation() const { return snapshot.has_value(); }
    bool operator==(const RunOptions&) const = default;

    /// The options an environment (variable name to value) asks for; unknown and other variables are ignored.
    static RunOptions fromEnvironment(const QMap<QString, QString>& env);

    /// The installed options; the defaults (nothing asked) until the app installs its own.
    static const RunOptions& current();
    /// Installs the options of this run. The app does it once, first thing, before any other thread starts.
    static void install(const RunOptions& options);
};
