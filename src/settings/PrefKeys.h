#pragma once

#include <QString>

/// The keys of the app's preference store, with the part of the app that owns each. No two owners share a key.
namespace PrefKeys {
// Per-computer preferences (LocalPrefs).
inline const QString textSize = QStringLiteral("textSize");
inline const QString theme = QStringLiteral("theme");
inline const QString visibleHours = QStringLiteral("visibleHours");
inline const QString menuBarItem = QStringLiteral("menuBarItem");
inline const QString hotKey = QStringLiteral("hotKey");
// Hidden events (HiddenStore).
inline const QString hiddenEvents = QStringLiteral("hiddenEvents");
inline const QString hiddenEventsUnread = QStringLiteral("hiddenEventsUnread");
// Application model.
inline const QString selectedSetID = QStringLiteral("selectedSetID");
inline const QString viewMode = QStringLiteral("viewMode");
inline const QString offeredFantasticalImport = QStringLiteral("offeredFantasticalImport");
inline const QString seededDefaultCalendar = QStringLiteral("seededDefaultCalendar");
inline const QString seededDefaultTaskList = QStringLiteral("seededDefaultTaskList");
// Onboarding.
inline const QString onboardingDismissedFor = QStringLiteral("onboardingDismissedFor");
} // namespace PrefKeys
