/*
 * Decides at launch whether to offer the permission setup and which kinds to hold meanwhile.
 * Nothing is stored here: markDismissed() returns a stamp for the caller to keep, and
 * dismissedHere() compares it later.
 */
#include "permissions/Onboarding.h"

#include "core/AppInfo.h"

#include <QCoreApplication>

QString Onboarding::stamp()
{
    return stamp(AppInfo::version(), QCoreApplication::applicationFilePath());
}

// Joins version and path, so a dismissal stops counting after an update or when the program runs
// from another place.
QString Onboarding::stamp(const QString& version, const QString& programPath)
{
    return version + QLatin1Char('|') + programPath;
}

bool Onboarding::dismissedHere(const std::optional<QString>& stored)
{
    return stored && *stored == stamp();
}

std::optional<QString> Onboarding::markDismissed(bool automation)
{
    // An automated run gets no stamp, so it leaves nothing to store as a dismissal.
    if (automation)
        return std::nullopt;
    return stamp();
}

bool Onboarding::launchedAsLoginItem(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("--hidden"));
}

bool Onboarding::shouldOffer(
    bool automation, bool loginItem, bool dismissed, PermissionState calendars, PermissionState reminders)
{
    if (automation || loginItem || dismissed)
        return false;
    // One permission short of granted is enough for the offer, including one that was refused.
    return !(calendars == PermissionState::Granted && reminders == PermissionState::Granted);
}

QSet<PermissionKind> Onboarding::kindsToHold(bool offered, PermissionState calendars, PermissionState reminders)
{
    // Stays empty without an offer. Otherwise it takes just the kinds not asked yet: calendars
    // granted and reminders not asked gives reminders alone.
    QSet<PermissionKind> out;
    if (!offered)
        return out;
    if (calendars == PermissionState::NotAsked)
        out.insert(PermissionKind::Calendars);
    if (reminders == PermissionState::NotAsked)
        out.insert(PermissionKind::Reminders);
    return out;
}
