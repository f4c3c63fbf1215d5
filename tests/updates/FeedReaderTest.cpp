/*
 * Runs FeedReader against a loopback HTTP server, local files and a temporary home folder. Every
 * fetch goes through read(), which waits for the callback and turns it into a Result, with the log
 * lines if asked for. The tests keep three outcomes apart: a feed, a feed that is not published,
 * and a check that failed. The test-feed address and HOME are environment variables shared by the
 * whole process, so the tests that set them also unset them.
 */
#include "updates/FeedReader.h"
#include "FeedServer.h"

#include "WaitFor.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A failed check has no flag of its own: it is `done` with no feed and `notPublished` false.
struct Result {
    bool done = false;
    std::optional<UpdateFeed> feed;
    bool notPublished = false;
};

// Reads `source` and waits (bounded) for the completion, collecting the log lines written meanwhile.
Result read(const FeedSource& source, QStringList* logs = nullptr)
{
    // Static because a Qt message handler is a plain function pointer, so the lambda cannot
    // capture the caller's list. While it is null, messages are dropped.
    static QStringList* sink = nullptr;
    sink = logs;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            if (sink)
                *sink << m;
        });
    Result r;
    // Stays true until fetchChecked() has returned, so a callback made from inside that call fails
    // the expectation.
    bool immediate = true;
    FeedReader::fetchChecked(source, [&](std::optional<UpdateFeed> feed, bool notPublished) {
        EXPECT_FALSE(immediate) << "a result must arrive later, on the event loop";
        r = {true, feed, notPublished};
    });
    immediate = false;
    EXPECT_TRUE(waitFor([&] { return r.done; }, 20'000));
    // The earlier handler goes back before the pointer is cleared, so the caller's list is not
    // written to after this returns.
    qInstallMessageHandler(previous);
    sink = nullptr;
    return r;
}

// Returns void because ASSERT_TRUE needs that; a failed open ends this helper, not the calling
// test. The file is flushed and closed when `f` goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(FeedReader, ReadsARemoteFeedWithoutCookiesOrCache)
{
    FeedServer server;
    server.serve(QStringLiteral("/apps/plenna/version.json"), 200, R"({"version":"1.7","zip":"download/app-1.7.zip"})");
    const Result r = read(FeedSource::remote(server.url(QStringLiteral("/apps/plenna/version.json"))));
    ASSERT_TRUE(r.feed);
    EXPECT_EQ(r.feed->version, QStringLiteral("1.7"));
    // The feed names its zip relative to itself, so "download/app-1.7.zip" is resolved against the
    // folder /apps/plenna/.
    EXPECT_EQ(r.feed->zip, server.url(QStringLiteral("/apps/plenna/download/app-1.7.zip")));
    EXPECT_FALSE(r.notPublished);

    // The cookie the server set is not sent back on the next read.
    read(FeedSource::remote(server.url(QStringLiteral("/apps/plenna/version.json"))));
    // Two requests for two reads show that the second was not answered from a cache.
    EXPECT_EQ(server.requests(), 2);
    EXPECT_FALSE(server.lastRequest().toLower().contains("cookie:"));
}

TEST(FeedReader, TellsAMissingFeedFromAFailedCheck)
{
    FeedServer server;
    server.serve(QStringLiteral("/gone"), 410, "gone");
    server.serve(QStringLiteral("/busy"), 503, "busy");
    // Valid JSON, but the version is a number where a string is needed, so no feed comes out of
    // it.
    server.serve(QStringLiteral("/bad"), 200, R"({"version":1.7})");
    struct Case {
        const char* path;
        bool notPublished;
        const char* log;
    };
    // The first path was never given to the server, which answers 404 for it. 404 and 410 mean not
    // published, while 503 and an unusable body are failed checks. A null `log` means that nothing
    // may be logged.
    const Case cases[] = {
        {"/apps/plenna/version.json", true, "UpdatePrompt: 応答 404"},
        {"/gone", true, "UpdatePrompt: 応答 410"},
        {"/busy", false, "UpdatePrompt: 応答 503"},
        {"/bad", false, nullptr},
    };
    for (const Case& c : cases) {
        QStringList logs;
        const Result r = read(FeedSource::remote(server.url(QString::fromUtf8(c.path))), &logs);
        EXPECT_TRUE(r.done);
        EXPECT_FALSE(r.feed) << c.path;
        EXPECT_EQ(r.notPublished, c.notPublished) << c.path;
        if (c.log)
            EXPECT_EQ(logs, QStringList{QString::fromUtf8(c.log)}) << c.path;
        else
            EXPECT_TRUE(logs.isEmpty()) << c.path;
    }
    // The fallback page is the folder that holds the remote feed. A portal source, or no source at
    // all, has none.
    EXPECT_EQ(FeedReader::fallbackURL(FeedSource::remote(server.url(QStringLiteral("/apps/plenna/version.json")))),
              server.url(QStringLiteral("/apps/plenna/")));
    EXPECT_FALSE(FeedReader::fallbackURL(FeedSource::portal(QStringLiteral("p"))));
    EXPECT_FALSE(FeedReader::fallbackURL(std::nullopt));
}

TEST(FeedReader, ReportsAnUnreachableServerAsAFailedCheck)
{
    // Borrows a port from a server that is gone again by the end of the block, so the read meets a
    // port with no listener.
    quint16 port = 0;
    {
        FeedServer closed;
        port = closed.url(QString()).port();
    }
    QStringList logs;
    const Result r = read(FeedSource::remote(QUrl(QStringLiteral("http://127.0.0.1:%1/v.json").arg(port))), &logs);
    EXPECT_FALSE(r.feed);
    EXPECT_FALSE(r.notPublished);
    ASSERT_EQ(logs.size(), 1);
    // Compared by its start only, since the rest is the text of the connection error.
    EXPECT_TRUE(logs.first().startsWith(QStringLiteral("UpdatePrompt: 接続できませんでした: ")));

    const Result portal = read(FeedSource::portal(QStringLiteral("p")));
    EXPECT_TRUE(portal.done);
    EXPECT_FALSE(portal.notPublished);
}

TEST(FeedReader, TheTestFeedReplacesTheSource)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("version.json")), R"({"version":"1.7","zip":"app.zip"})");
    // The variable holds an encoded URL. The read below still asks for a portal source, so a feed
    // that comes back must be from this file.
    qputenv("UPDATE_PROMPT_TEST_FEED", QUrl::fromLocalFile(dir.filePath(QStringLiteral("version.json"))).toEncoded());
    const Result r = read(FeedSource::portal(QStringLiteral("p")));
    ASSERT_TRUE(r.feed);
    EXPECT_EQ(r.feed->zip, QUrl::fromLocalFile(dir.filePath(QStringLiteral("app.zip"))));
    EXPECT_FALSE(r.feed->page); // no release-folder rules for the test feed

    // A plain path is read as a web address and fails as a transport error.
    qputenv("UPDATE_PROMPT_TEST_FEED", dir.filePath(QStringLiteral("version.json")).toUtf8());
    QStringList logs;
    const Result plain = read(FeedSource::portal(QStringLiteral("p")), &logs);
    EXPECT_FALSE(plain.feed);
    EXPECT_FALSE(plain.notPublished);
    EXPECT_EQ(logs.size(), 1);
    qunsetenv("UPDATE_PROMPT_TEST_FEED");
}

TEST(FeedReader, FillsAReleaseFolderFeedFromTheFolder)
{
    QTemporaryDir home;
    // The release folder is looked up as "Dropbox/<name>" under the home folder, so HOME points
    // into the temporary directory.
    qputenv("HOME", home.path().toUtf8());
    const QString folder = home.filePath(QStringLiteral("Dropbox/Plenna-beta"));
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(folder + QStringLiteral("/version.json"), R"({"version":"1.7"})");
    writeFile(folder + QStringLiteral("/a.zip"), "old");
    writeFile(folder + QStringLiteral("/b.ZIP"), "new");
    writeFile(folder + QStringLiteral("/改定履歴.md"), "## 1.7");
    // Made two days older, so that picking the newest archive without regard to letter case would
    // return b.ZIP and fail the test.
    QFile(folder + QStringLiteral("/a.zip"))
        .setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime);

    const Result r = read(FeedSource::dropboxFolder(QStringLiteral("Plenna-beta")));
    ASSERT_TRUE(r.feed);
    EXPECT_EQ(r.feed->zip, QUrl::fromLocalFile(folder + QStringLiteral("/a.zip"))); // "ZIP" is not "zip"
    EXPECT_EQ(r.feed->notes, QUrl::fromLocalFile(folder + QStringLiteral("/改定履歴.md")));
    EXPECT_EQ(r.feed->page->toLocalFile(), folder + QLatin1Char('/'));

    // A folder that does not exist counts as not published, like a 404 from a server.
    const Result missing = read(FeedSource::dropboxFolder(QStringLiteral("nothing")));
    EXPECT_FALSE(missing.feed);
    EXPECT_TRUE(missing.notPublished);

    // The folder and its archive are still there, but `notes` is a number. That is a failed check,
    // not a missing feed, and here the log names the file, unlike the malformed remote feed above.
    writeFile(folder + QStringLiteral("/version.json"), R"({"version":"1.7","notes":3})");
    QStringList logs;
    const Result broken = read(FeedSource::dropboxFolder(QStringLiteral("Plenna-beta")), &logs);
    EXPECT_FALSE(broken.feed);
    EXPECT_FALSE(broken.notPublished);
    EXPECT_EQ(logs,
              QStringList{QStringLiteral("UpdatePrompt: version.json の形が正しくありません: ") + folder +
                          QStringLiteral("/version.json")});
    qunsetenv("HOME");
}

} // namespace
