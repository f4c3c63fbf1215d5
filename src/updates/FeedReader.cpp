/*
 * Reads a version feed over HTTP or from disk and hands the decoded result to a completion.
 * fetchChecked picks the route: readRemote works asynchronously through Qt's network classes,
 * while readLocalLater reads on a pool thread and comes back through deliver. Sources in a cloud
 * folder are first resolved from a name to a release folder, whose contents then fill gaps in the
 * feed. The calling thread needs a running event loop for remote reads, and the application's
 * thread needs one for delivery.
 */
#include "updates/FeedReader.h"

#include "updates/UpdatePrompt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThreadPool>
#include <QTimer>

namespace {

// Qt counts this as time without any transferred bytes, not as a limit on the whole request.
constexpr int kFeedTimeoutMs = 15'000;
// A version feed is a few hundred bytes; nothing larger is read.
constexpr qint64 kMaxFeedBytes = 1024 * 1024;
// Where the staff channel's release folders live inside the shared cloud folder (a build setting).
const char* const kStaffReleasePath = "Plenna/Releases";
const char* const kStaffOrganisation = "Team";

// The queued call goes through the event loop of the thread that owns qApp, even when deliver is
// called on that thread. The completion therefore cannot run inside the caller's own call to
// fetchChecked.
void deliver(FeedReader::Completion completion, std::optional<UpdateFeed> feed, bool notPublished)
{
    QMetaObject::invokeMethod(
        qApp,
        [completion = std::move(completion), feed = std::move(feed), notPublished] {
            // A feed that was read always clears the flag, so a completion cannot receive both a
            // feed and "not published".
            completion(feed, feed ? false : notPublished);
        },
        Qt::QueuedConnection);
}

} // namespace

// The manager has no parent, so the caller owns it and must delete it; readRemote does so once the
// reply has finished.
QNetworkAccessManager* FeedReader::ephemeralSession(int timeoutMs)
{
    auto* manager = new QNetworkAccessManager;
    manager->setCache(nullptr);
    manager->setTransferTimeout(timeoutMs);
    return manager;
}

QNetworkRequest FeedReader::ephemeralRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    return request;
}

void FeedReader::fetchChecked(const FeedSource& source, Completion completion)
{
    if (qEnvironmentVariableIsSet("UPDATE_PROMPT_TEST_FEED")) {
        const QUrl test(qEnvironmentVariable("UPDATE_PROMPT_TEST_FEED"), QUrl::StrictMode);
        // A value that strict parsing rejects falls through to the real source. A local test file
        // is read without the release-folder additions, so its feed must be complete by itself.
        if (test.isValid()) {
            if (test.isLocalFile())
                readLocalLater(test, false, std::move(completion));
            else
                readRemote(test, std::move(completion));
            return;
        }
    }
    switch (source.kind) {
    case FeedSource::Kind::Remote:
        readRemote(source.url, std::move(completion));
        return;
    case FeedSource::Kind::Portal:
        // This kind has no feed to read here, so the answer is an absent feed without the "not
        // published" flag.
        deliver(std::move(completion), std::nullopt, false);
        return;
    case FeedSource::Kind::StaffFolder:
    case FeedSource::Kind::DropboxFolder: {
        // The folder search runs on the calling thread; only reading the file moves to the pool.
        const std::optional<QString> folder =
            source.kind == FeedSource::Kind::StaffFolder ? staffFolder(source.name) : findInDropbox({source.name});
        if (!folder) {
            deliver(std::move(completion), std::nullopt, true);
            return;
        }
        readLocalLater(QUrl::fromLocalFile(*folder + QStringLiteral("/version.json")), true, std::move(completion));
        return;
    }
    }
}

void FeedReader::fetch(const FeedSource& source, std::function<void(std::optional<UpdateFeed>)> completion)
{
    // Drops the flag, so callers of fetch cannot tell an unpublished feed from a failed read.
    fetchChecked(source, [completion = std::move(completion)](std::optional<UpdateFeed> feed, bool) {
        completion(std::move(feed));
    });
}

std::optional<QUrl> FeedReader::fallbackURL(const std::optional<FeedSource>& source)
{
    if (!source)
        return std::nullopt;
    switch (source->kind) {
    case FeedSource::Kind::Remote:
        // Resolving "." removes the last path part: "/app/version.json" becomes "/app/".
        return source->url.resolved(QUrl(QStringLiteral(".")));
    case FeedSource::Kind::StaffFolder:
        if (const auto folder = staffFolder(source->name))
            return QUrl::fromLocalFile(*folder);
        return std::nullopt;
    case FeedSource::Kind::DropboxFolder:
        if (const auto folder = findInDropbox({source->name}))
            return QUrl::fromLocalFile(*folder);
        return std::nullopt;
    case FeedSource::Kind::Portal:
        return std::nullopt;
    }
    return std::nullopt;
}

void FeedReader::readRemote(const QUrl& url, Completion completion)
{
    QNetworkAccessManager* manager = ephemeralSession(kFeedTimeoutMs);
    QNetworkReply* reply = manager->get(ephemeralRequest(url));
    // The manager is the connection's context, so the handler is dropped if the manager is
    // destroyed first.
    QObject::connect(reply, &QNetworkReply::finished, manager, [manager, reply, url, completion] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        std::optional<UpdateFeed> feed;
        bool notPublished = false;
        // The status comes before the error test because Qt also reports a 404 as an error, and
        // testing that first would lose the "not published" answer. Without an HTTP response the
        // status is invalid and the error branch applies.
        if (status.isValid() && status.toInt() != 200) {
            UpdatePrompt::log(QStringLiteral("応答 ") + QString::number(status.toInt()));
            notPublished = status.toInt() == 404 || status.toInt() == 410;
        } else if (reply->error() != QNetworkReply::NoError) {
            UpdatePrompt::log(QStringLiteral("接続できませんでした: ") + reply->errorString());
        } else {
            // Reading one byte past the limit reveals an oversized body without loading the rest:
            // 1,048,577 bytes received means it is too large, and the feed stays absent.
            const QByteArray body = reply->read(kMaxFeedBytes + 1);
            if (body.size() <= kMaxFeedBytes)
                feed = UpdateFeed::decode(body, reply->url().isValid() ? reply->url() : url);
        }
        // Both objects are still in use while this signal is handled, so they are deleted later
        // from the event loop.
        reply->deleteLater();
        manager->deleteLater();
        completion(feed, feed ? false : notPublished);
    });
}

void FeedReader::readLocalLater(const QUrl& file, bool releaseFolder, Completion completion)
{
    // Without "mutable" the captured completion would be const, and the move into deliver would
    // become a copy.
    QThreadPool::globalInstance()->start([file, releaseFolder, completion = std::move(completion)]() mutable {
        const LocalResult result = readLocal(file, releaseFolder);
        deliver(std::move(completion), result.feed, result.notPublished);
    });
}

FeedReader::LocalResult FeedReader::readLocal(const QUrl& file, bool releaseFolder)
{
    const QString path = file.toLocalFile();
    QFile f(path);
    // Only a missing file counts as not published; a file that is unreadable, too large, empty or
    // malformed gives an absent feed with the flag off.
    if (!f.exists())
        return {std::nullopt, true};
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFeedBytes)
        return {};
    const QByteArray bytes = f.readAll();
    if (bytes.isEmpty())
        return {};
    std::optional<UpdateFeed> feed = UpdateFeed::decode(bytes, QUrl::fromLocalFile(path));
    if (!feed) {
        UpdatePrompt::log(QStringLiteral("version.json の形が正しくありません: ") + path);
        return {};
    }
    if (releaseFolder) {
        const QString folder = QFileInfo(path).absolutePath();
        // Only absent fields are filled, so values in version.json win over what the folder holds.
        // The trailing slash makes relative addresses resolve inside the folder rather than beside
        // it.
        if (!feed->page)
            feed->page = QUrl::fromLocalFile(folder + QLatin1Char('/'));
        if (!feed->zip)
            feed->zip = newestZip(folder);
        const QString notes = folder + QStringLiteral("/改定履歴.md");
        if (!feed->notes && QFileInfo::exists(notes))
            feed->notes = QUrl::fromLocalFile(notes);
    }
    return {feed, false};
}

std::optional<QUrl> FeedReader::newestZip(const QString& folder)
{
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    std::optional<QFileInfo> newest;
    QDateTime newestDate;
    for (const QFileInfo& entry : entries) {
        if (entry.suffix() != QLatin1String("zip"))
            continue;
        QDateTime date = entry.lastModified();
        // An archive without a valid date counts as extremely old, so it loses to normally dated
        // ones but is still chosen when it is the only one.
        if (!date.isValid())
            date = QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::min() / 2);
        // With equal dates the first one listed stays, and the listing is unsorted, so that choice
        // depends on the file system.
        if (!newest || date > newestDate) {
            newest = entry;
            newestDate = date;
        }
    }
    if (!newest)
        return std::nullopt;
    return QUrl::fromLocalFile(newest->absoluteFilePath());
}

std::optional<QString> FeedReader::findInDropbox(const QStringList& paths)
{
    const QDir home = QDir::home();
    QStringList roots{home.filePath(QStringLiteral("Dropbox"))};
    const QDir cloud(home.filePath(QStringLiteral("Library/CloudStorage")));
    // When this folder does not exist the list is empty and only the Dropbox folder in the home
    // directory is searched.
    for (const QString& name : cloud.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (name.startsWith(QLatin1String("Dropbox")))
            roots << cloud.filePath(name);
    }
    // The root is the outer loop, so its order outranks the order of the paths: with roots A, B
    // and paths p, q the search goes A/p, A/q, B/p, B/q.
    for (const QString& root : roots) {
        for (const QString& path : paths) {
            const QFileInfo candidate(QDir(root).filePath(path));
            if (candidate.isDir())
                return candidate.absoluteFilePath();
        }
    }
    return std::nullopt;
}

std::optional<QString> FeedReader::staffFolder(const QString& name)
{
    const QString shared = QString::fromLatin1(kStaffReleasePath) + QLatin1Char('/') + name;
    // The path directly below the cloud root is preferred over the same path inside the
    // organisation's folder.
    return findInDropbox({shared, QString::fromLatin1(kStaffOrganisation) + QLatin1Char('/') + shared});
}
