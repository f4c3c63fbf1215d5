#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

/// The permissions the app uses: the calendar store, the reminders store and the contacts store. Raw values
/// "calendars", "reminders", "contacts".
enum class PermissionKind { Calendars, Reminders, Contacts };

namespace PermissionKinds {
QList<PermissionKind> allCases();
/// The kinds that onboarding asks for and refresh() reads: calendars, reminders.
QList<PermissionKind> needed();
QString rawValue(PermissionKind k);
/// Exact and case-sensitive.
std::optional<PermissionKind> fromRaw(const QString& raw);
QString title(PermissionKind k);
QString purpose(PermissionKind k);
QString privacyAnchor(PermissionKind k);
/// The instruction for the desktop's settings, with the app's display name filled in.
QString settingsStep(PermissionKind k);
} // namespace PermissionKinds

inline size_t qHash(PermissionKind k, size_t seed = 0) noexcept
{
    return qHash(static_cast<int>(k), seed);
}
