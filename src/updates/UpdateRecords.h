#pragma once

#include <QJsonObject>
#include <QString>

/// The update module's own small records ("updatePrompt.skippedVersion", "updatePrompt.autoInstall", …), kept
/// in a JSON file of their own in the user's config folder, apart from the app's preferences, so that the module
/// needs nothing of the app. Read and written at each use; a broken or missing file reads as no records.
class UpdateRecords {
public:
    static inline const QString kAutoInstall = QStringLiteral("updatePrompt.autoInstall");
    static inline const QString kSkippedVersion = QStringLiteral("updatePrompt.skippedVersion");
    static inline const QString kSnoozedVersion = QStringLiteral("updatePrompt.snoozedVersion");
    static inline const QString kSnoozedUntil = QStringLiteral("updatePrompt.snoozedUntil");
    static inline const QString kLastLaunchedVersion = QStringLiteral("updatePrompt.lastLaunchedVersion");

    /// "<config folder>/<app id>/update-prompt.json".
    static QString path();

    static bool autoInstall();
    static void setAutoInstall(bool on);
    /// The recorded skipped version; empty when none.
    static QString skippedVersion();
    static void skip(const QString& version);
    /// A skipped version is recorded and `version` is not newer than it.
    static bool isSkipped(const QString& version);
    /// Removes the skip, auto-install and snooze records; the last launched version stays.
    static void clearRecords();

    static QJsonObject read();
    static void write(const QJsonObject& records);
};
