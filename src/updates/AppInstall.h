#pragma once

#include <QString>
#include <optional>

/// A self-contained install of the app: one folder (the prefix) holding bin/, lib/, share/ and "app-info.json",
/// which names the app's id, name and version. Only such an install, in a folder the user owns and outside the
/// places that packages, sandboxes and removable media use, may replace itself with an update.
class AppInstall {
public:
    struct Info {
        QString id;
        QString name;
        QString version;
        bool operator==(const Info&) const = default;
    };

    /// The prefix of the running app: the folder above the executable's, links resolved.
    static QString runningPrefix();
    /// The "app-info.json" of the install at `prefix`; none when it is missing or malformed.
    static std::optional<Info> read(const QString& prefix);
    static QByteArray infoJson(const Info& info);

    /// Whether the install at `prefix` may replace itself: it carries this app's info, it lies outside package,
    /// sandbox, mounted and synchronised folders (UPDATE_PROMPT_TEST_ALLOW_ANYWHERE "1" skips that test), and
    /// both it and its parent are writable.
    static bool canReplace(const QString& prefix, const QString& appId);
    /// Whether `path` lies where a self-update must not write (package, sandbox, mounted, synchronised).
    static bool isManagedPlace(const QString& path);
};
