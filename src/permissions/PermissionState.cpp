/*
 * Turns permission states into their raw names and back; fromRaw() compares against rawValue(), so
 * the spelling is kept in one place.
 */
#include "permissions/PermissionState.h"

QString PermissionStates::rawValue(PermissionState s)
{
    switch (s) {
    case PermissionState::Granted:
        return QStringLiteral("granted");
    case PermissionState::NotAsked:
        return QStringLiteral("notAsked");
    case PermissionState::Denied:
        return QStringLiteral("denied");
    case PermissionState::AddOnly:
        return QStringLiteral("addOnly");
    }
    return {};
}

std::optional<PermissionState> PermissionStates::fromRaw(const QString& raw)
{
    // A new state has to join this list, or its raw name could be written but not read back.
    for (PermissionState s :
         {PermissionState::Granted, PermissionState::NotAsked, PermissionState::Denied, PermissionState::AddOnly}) {
        if (rawValue(s) == raw)
            return s;
    }
    return std::nullopt;
}
