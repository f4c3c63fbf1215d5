#pragma once

#include "permissions/PermissionSystem.h"

/// Permissions on Linux: the store has no prompt. Calendars and reminders are granted while the store's source
/// registry answers and denied while it cannot be reached; contacts are granted while the registry lists an
/// enabled address book. Nothing is ever "not asked".
class SystemPermissions : public PermissionSystem {
public:
    PermissionState read(PermissionKind kind) override;
    void ask(PermissionKind kind, std::function<void(std::optional<QString> error)> done) override;
    /// The online-accounts settings of GNOME or KDE, when one is installed.
    bool openSettings(PermissionKind kind) override;
};
