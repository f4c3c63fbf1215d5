#pragma once

#include <QString>
#include <optional>

/// A permission's state. Raw values "granted", "notAsked", "denied", "addOnly" (adding allowed, reading not).
enum class PermissionState { Granted, NotAsked, Denied, AddOnly };

namespace PermissionStates {
QString rawValue(PermissionState s);
/// Exact and case-sensitive.
std::optional<PermissionState> fromRaw(const QString& raw);
} // namespace PermissionStates
