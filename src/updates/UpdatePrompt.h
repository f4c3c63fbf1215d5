#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

/// The update module's texts, version rule and switches. The module knows nothing of the calendar: the shell
/// hands it a name, a version and a feed address. Every text is keyed by its Japanese wording; another interface
/// language looks first in the module's own table and then asks `localize`, the identity unless a host sets it.
class UpdatePrompt {
public:
    /// How long after launch the launch check reads the feed.
    static constexpr int kFirstDelayMs = 10'000;

    static QString L(const QString& key);
    /// L() of `key`, its "%@" (or "%1$@") placeholders filled with `args` in order.
    static QString format(const QString& key, const QStringList& args);
    /// Two sentences as one: no space after a closing "。", "．", "！" or "？", one space otherwise.
    static QString join(const QString& a, const QString& b);
    /// Whether version `a` is newer than `b`: dot-separated decimal parts, a missing or unreadable part as 0.
    static bool isNewer(const QString& a, const QString& b);

    /// The host's own text lookup, consulted for keys the module's table lacks.
    static std::function<QString(const QString&)>& localize();

    /// UPDATE_PROMPT_SNAPSHOT is present and not empty: the update window renders to that file and the app quits.
    static bool isSnapshotting();
    /// The environment variable `name` holds exactly "1".
    static bool envIsOne(const char* name);
    /// Writes one line to the system log with the module's prefix.
    static void log(const QString& line);
    /// Whether this copy may replace itself: a self-contained install in a folder the user owns, in a build that
    /// carries the key updates are signed with.
    static bool canReplaceRunningApp();
    /// Set by tests to stand in for the install the tests do not run from.
    static std::optional<bool>& canReplaceOverride();
};
