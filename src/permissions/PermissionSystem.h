#pragma once

#include "permissions/PermissionKind.h"
#include "permissions/PermissionState.h"

#include <QString>
#include <functional>
#include <optional>

/// The system side of permissions: the state of a kind now, a request for it, and the desktop's settings.
class PermissionSystem {
public:
    virtual ~PermissionSystem() = default;
    /// The kind's state as the system reports it now; nothing is kept.
    virtual PermissionState read(PermissionKind kind) = 0;
    /// Asks for a kind; `done` runs later on the main thread, with the reason when the request failed.
    virtual void ask(PermissionKind kind, std::function<void(std::optional<QString> error)> done) = 0;
    /// Opens the desktop's settings where the kind is granted; false when no such settings are known.
    virtual bool openSettings(PermissionKind kind) = 0;
};
