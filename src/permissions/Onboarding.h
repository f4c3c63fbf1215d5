#pragma once

#include "permissions/PermissionKind.h"
#include "permissions/PermissionState.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

/// Whether the first-run sheet that asks for the needed permissions is offered, and what it holds back.
/// What it keeps lives in the preferences store under `kDismissedKey`; callers read and write it there.
namespace Onboarding {

/// The preferences key of the stamp of the build whose sheet was last closed.
inline constexpr const char* kDismissedKey = "onboardingDismissedFor";
/// The name of the app notification that asks the shell to show the sheet.
inline constexpr const char* kShowNotification = "plennaShowOnboarding";

/// The app's version, "|" and the full path of the running program: another version, or the same version
/// started from another place, has another stamp.
QString stamp();
QString stamp(const QString& version, const QString& programPath);
/// The stored stamp is the current one.
bool dismissedHere(const std::optional<QString>& stored);
/// What to store under kDismissedKey when the sheet closes; none in automation mode (nothing is stored).
std::optional<QString> markDismissed(bool automation);
/// Started by the autostart entry ("--hidden").
bool launchedAsLoginItem(const QStringList& arguments);
/// Offered unless in automation mode, started as login item, closed for this stamp, or both needed kinds
/// are granted.
bool shouldOffer(bool automation, bool loginItem, bool dismissed, PermissionState calendars, PermissionState reminders);
/// The needed kinds held back while the sheet is offered: those not asked yet.
QSet<PermissionKind> kindsToHold(bool offered, PermissionState calendars, PermissionState reminders);

} // namespace Onboarding
