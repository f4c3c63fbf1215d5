#pragma once

#include <QString>

/// The application's name, version and display name.
class AppInfo {
public:
    static QString name();
    static QString version();
    /// The name shown to the user: the desktop's localised name when one is set, else "Plenna".
    static QString displayName();
    /// The reverse-DNS id that names the config folder, the desktop file, the icon and the D-Bus name.
    static QString appId();
};
