#pragma once

#include "updates/UpdateFeed.h"

#include <QUrl>
#include <functional>
#include <optional>

class UpdateModel;

/// The two update checks the shell starts, and what the update window does outside itself: opening a page and,
/// in the module's image mode (UPDATE_PROMPT_SNAPSHOT), rendering the window to a PNG file.
class UpdateCheck {
public:
    /// The launch check: `delayMs` after the call the feed is read; a newer version that is not skipped is
    /// offered in the update window, anything else stays silent. In image mode the feed is read at once and
    /// the offer rendered.
    static void
    checkAtLaunch(const QString& appName, const QString& currentVersion, const FeedSource& source, int delayMs);
    /// The check the user asked for: reads the feed at once and always ends in the update window.
    static void checkNow(const QString& appName, const QString& currentVersion, const FeedSource& source);
    /// Offers `feed` as the launch check would; whether something was offered.
    static bool offer(const QString& appName,
                      const QString& currentVersion,
                      const UpdateFeed& feed,
                      const std::optional<FeedSource>& source);
    /// Offers `latest`, a version learned elsewhere, with the feed beside `url` when that feed names the same
    /// version; whether an offer is under way.
    static bool
    offer(const QString& appName, const QString& currentVersion, const QString& latest, const std::optional<QUrl>& url);

    /// At launch: notices that the running version is newer than the one launched before and says the update is
    /// complete (after UPDATE_PROMPT_TEST_COMPLETED_FROM, always). Only in a copy that may replace itself.
    static void noteLaunchedVersion();
    /// The alert that an update has been completed.
    static void showCompleted(const QString& version);

    /// Opens a web page in the browser; a release folder on disk opens in the file manager.
    static void openPage(const std::optional<QUrl>& url);
    /// Renders the window of `model` (taking it over) to the file in UPDATE_PROMPT_SNAPSHOT, in the phase that
    /// UPDATE_PROMPT_SNAPSHOT_PHASE names and the appearance of UPDATE_PROMPT_APPEARANCE, then runs `finished`.
    static void snapshot(UpdateModel* model);
    /// What runs after the image is written: quitting the app unless a test sets another action.
    static std::function<void()>& snapshotFinished();
};
