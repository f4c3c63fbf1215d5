#pragma once

#include "updates/UpdateFeed.h"

#include <QStringList>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkRequest;

/// Reads a version feed from the web or from a release folder on disk. Every result reaches its completion
/// later, on the main thread; failures are an absent feed, with `notPublished` set only when the feed or its
/// folder does not exist (HTTP 404 or 410, a missing file or folder).
class FeedReader {
public:
    using Completion = std::function<void(std::optional<UpdateFeed> feed, bool notPublished)>;

    /// Reads `source`, or the address in UPDATE_PROMPT_TEST_FEED when that parses as a URL.
    static void fetchChecked(const FeedSource& source, Completion completion);
    static void fetch(const FeedSource& source, std::function<void(std::optional<UpdateFeed>)> completion);
    /// The page to show when no feed could be read: the feed's folder for a remote feed.
    static std::optional<QUrl> fallbackURL(const std::optional<FeedSource>& source);

    struct LocalResult {
        std::optional<UpdateFeed> feed;
        bool notPublished = false;
    };
    /// Reads a feed file now. In a release folder, what the file leaves out comes from the folder: the folder as
    /// the page, its newest archive, and its "改定履歴.md".
    static LocalResult readLocal(const QUrl& file, bool releaseFolder);
    /// The folder's newest "*.zip" (the extension in lower case, hidden files included), by modification date.
    static std::optional<QUrl> newestZip(const QString& folder);
    /// The first existing folder among the cloud roots joined with each relative path.
    static std::optional<QString> findInDropbox(const QStringList& paths);
    static std::optional<QString> staffFolder(const QString& name);

    /// An HTTP client that keeps nothing: no cache, no cookies, a transfer time-out.
    static QNetworkAccessManager* ephemeralSession(int timeoutMs);
    /// A request that neither reads nor writes a cache and neither sends nor stores cookies.
    static QNetworkRequest ephemeralRequest(const QUrl& url);

private:
    static void readRemote(const QUrl& url, Completion completion);
    static void readLocalLater(const QUrl& file, bool releaseFolder, Completion completion);
};
