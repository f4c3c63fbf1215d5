#pragma once

#include <QString>
#include <QUrl>

/// What this build of the application is: fixed flags, the web endpoints on the build's web host, and the texts
/// about the task source and the settings file. Nothing here is read from settings.
class Edition {
public:
    static constexpr bool appStore = true;
    static constexpr bool publicDownload = true;
    /// No calendar counts as a hosted calendar: the editor's hosted-calendar section never shows.
    static constexpr bool hasGoogle = false;
    static constexpr bool hasGoogleTasks = false;
    static constexpr bool tasksUseReminders = true;
    static constexpr bool tasksHaveTime = true;

    /// The version feed read by the update check.
    static QUrl publicFeedURL();
    /// The product's web page.
    static QUrl publicPageURL();
    /// The help pages.
    static QUrl publicHelpURL();
    /// The problem-report form.
    static QUrl publicReportURL();

    // Localised once, on first use.
    static const QString& tasksSourceName();
    static const QString& tasksNotReady();
    static const QString& sharedSettingsNote();
    static const QString& emptySettingsFile();
    /// Empty in this edition: the task panel shows no hint.
    static const QString& googleAccountHint();
    static const QString& tasksConnectHint();
    static const QString& tasksNotConnected();
    static const QString& accountTabHint();
    static const QString& remindersNotAsked();
    /// Empty in this edition: no note beside the global hot-key choice.
    static const QString& hotkeyAlsoUsedBy();
};
