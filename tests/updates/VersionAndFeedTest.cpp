/*
 * Checks the parts of the updater that need no window: comparing version strings, decoding a feed,
 * deciding what a check leads to, and keeping records on disk. Most checks run over small tables
 * or lists of calls in which one input changes at a time, so a failing row points at one rule. The
 * feed tests share one base address, against which relative addresses are resolved. Two tests set
 * environment variables, which belong to the whole process, and unset them at their end. The
 * records test has to redirect the configuration directory before it touches the first record.
 */
#include "updates/UpdateDecision.h"
#include "updates/UpdateFeed.h"
#include "updates/UpdatePrompt.h"
#include "updates/UpdateRecords.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(UpdatePrompt, ComparesVersionsPartByPart)
{
    // `newer` is the expected answer to "is a newer than b". The comparison is strict, so versions
    // that count as equal give false both ways round.
    struct Case {
        const char* a;
        const char* b;
        bool newer;
    };
    const Case cases[] = {
        {"1.10", "1.9", true},
        {"1.9", "1.10", false},
        {"2", "1.9.9", true},
        {"1.6.3", "1.6.3.0", false},
        {"1.6.3.0", "1.6.3", false},
        {"1.05", "1.5", false},
        {"1.5", "1.05", false},
        {"1.6", "1.7b", true},
        {"1.7b", "1.6", false},
        {"", "0", false},
        {"0", "", false},
        {"1..2", "1.2", false},
        {"1.2", "1..2", false},
        {"-1", "0", false},
        {"+2", "1", true},
        {"99999999999999999999", "1", false},
        {"１.０", "0.1", false},
        {"1.6.4", "1.6.3", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdatePrompt::isNewer(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.newer)
            << c.a << " vs " << c.b;
}

TEST(UpdatePrompt, JoinsSentencesByTheirLastCharacter)
{
    // A Japanese full stop or full-width question mark at the end of the first sentence takes no
    // space after it; a Latin letter does.
    EXPECT_EQ(UpdatePrompt::join(QStringLiteral("あります。"), QStringLiteral("次")), QStringLiteral("あります。次"));
    EXPECT_EQ(UpdatePrompt::join(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a b"));
    // An empty first sentence must not leave a leading space.
    EXPECT_EQ(UpdatePrompt::join(QString(), QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_EQ(UpdatePrompt::join(QStringLiteral("本当？"), QStringLiteral("b")), QStringLiteral("本当？b"));
    // The Japanese interface of the tests shows keys; a key without a table entry passes through the hook.
    EXPECT_EQ(UpdatePrompt::L(QStringLiteral("OK")), QStringLiteral("OK"));
    // Each %@ takes the next argument in order.
    EXPECT_EQ(UpdatePrompt::format(QStringLiteral("%@ %@ です"), {QStringLiteral("A"), QStringLiteral("1")}),
              QStringLiteral("A 1 です"));
}

TEST(UpdatePrompt, SnapshotModeNeedsAPath)
{
    // A variable that is set but empty does not turn the mode on.
    qputenv("UPDATE_PROMPT_SNAPSHOT", "");
    EXPECT_FALSE(UpdatePrompt::isSnapshotting());
    qputenv("UPDATE_PROMPT_SNAPSHOT", "/tmp/u.png");
    EXPECT_TRUE(UpdatePrompt::isSnapshotting());
    qunsetenv("UPDATE_PROMPT_SNAPSHOT");
}

// Resolving a relative address replaces the last segment, version.json, so "a.zip" would land in
// /apps/plenna/.
const QUrl kFeed(QStringLiteral("https://h/apps/plenna/version.json"));

TEST(UpdateFeed, ReadsOnlyWellFormedFeeds)
{
    struct Case {
        const char* json;
        bool readable;
    };
    // The version is required and has to be a JSON string; the number 1.7 is refused. A known
    // optional field may be absent or null, but a wrong type in it makes the whole feed
    // unreadable. Unknown keys are ignored, whatever they hold.
    const Case cases[] = {
        {R"({"version":"1.7"})", true},
        {R"({"version":1.7})", false},
        {R"({"version":"1.7","notes":null})", true},
        {R"({"version":"1.7","notes":3})", false},
        {R"({"version":"1.7","zip":["a"]})", false},
        {R"({"version":"1.7","url":true})", false},
        {R"(["version","1.7"])", false},
        {R"({"version":"1.7")", false},
        {R"({"other":"1.7"})", false},
        {"", false},
        {R"({"version":"1.7","extra":{"a":1}})", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateFeed::decode(c.json, kFeed).has_value(), c.readable) << c.json;
}

TEST(UpdateFeed, ResolvesAddressesAgainstTheFeedAndKeepsTheWebOnHttps)
{
    const auto feed = UpdateFeed::decode(R"({"version":"1.7","zip":"download/app-1.7.zip","notes":"../notes.md",
        "url":"https://other.example/page"})",
                                         kFeed);
    ASSERT_TRUE(feed);
    // "../notes.md" climbs from /apps/plenna/ to /apps/, while the zip stays below the feed's own
    // directory. Another host is accepted as long as it uses https.
    EXPECT_EQ(feed->zip, QUrl(QStringLiteral("https://h/apps/plenna/download/app-1.7.zip")));
    EXPECT_EQ(feed->notes, QUrl(QStringLiteral("https://h/apps/notes.md")));
    EXPECT_EQ(feed->page, QUrl(QStringLiteral("https://other.example/page")));

    // A feed on the web may not send the app to local files or plain http elsewhere.
    const auto hostile = UpdateFeed::decode(
        R"({"version":"1.7","zip":"file:///etc/passwd","notes":"http://evil.example/n.md","url":"javascript:x"})",
        kFeed);
    // A refused address empties only its own field. The feed still decodes, unlike one with a
    // field of the wrong type.
    ASSERT_TRUE(hostile);
    EXPECT_FALSE(hostile->zip);
    EXPECT_FALSE(hostile->notes);
    EXPECT_FALSE(hostile->page);

    // A plain-http feed (a local test server) may name addresses on its own origin.
    const auto local = UpdateFeed::decode(R"({"version":"1.7","zip":"a.zip","notes":"http://127.0.0.1:9/n.md"})",
                                          QUrl(QStringLiteral("http://127.0.0.1:8/f/version.json")));
    ASSERT_TRUE(local);
    EXPECT_EQ(local->zip, QUrl(QStringLiteral("http://127.0.0.1:8/f/a.zip")));
    // Port 9 is another origin than the feed's port 8, so the host alone does not decide.
    EXPECT_FALSE(local->notes);

    // A feed on disk names files beside it.
    const auto onDisk = UpdateFeed::decode(R"({"version":"1.7","zip":"app.zip"})",
                                           QUrl::fromLocalFile(QStringLiteral("/srv/rel/version.json")));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->zip, QUrl::fromLocalFile(QStringLiteral("/srv/rel/app.zip")));
}

TEST(UpdateDecision, LaunchAndUserChecks)
{
    using A = UpdateDecision::AtLaunch;
    // The fields in order are version, page, zip and notes; this feed has a page but nothing to
    // download.
    const UpdateFeed bare{QStringLiteral("1.7"), kFeed, std::nullopt, std::nullopt};
    UpdateFeed withZip = bare;
    withZip.zip = QUrl(QStringLiteral("https://h/app.zip"));
    const QString v = QStringLiteral("1.6.3");
    EXPECT_EQ(UpdateDecision::atLaunch(std::nullopt, v, std::nullopt, false, true), A::Silent);
    EXPECT_EQ(UpdateDecision::atLaunch(bare, v, std::nullopt, true, true), A::Offer);
    // PrepareForQuit needs the zip and both flags: the line above lacks the zip, the line below
    // has the last flag off, and both fall back to an offer.
    EXPECT_EQ(UpdateDecision::atLaunch(withZip, v, std::nullopt, true, true), A::PrepareForQuit);
    EXPECT_EQ(UpdateDecision::atLaunch(withZip, v, std::nullopt, true, false), A::Offer);
    EXPECT_EQ(UpdateDecision::atLaunch(bare, QStringLiteral("1.7"), std::nullopt, false, true), A::Silent);
    EXPECT_EQ(UpdateDecision::atLaunch(bare, v, QStringLiteral("1.7"), false, true), A::Silent);
    UpdateFeed later = bare;
    later.version = QStringLiteral("1.7.1");
    // Skipping 1.7 silences 1.7 itself, but 1.7.1 is newer than the skipped version and is offered
    // again.
    EXPECT_EQ(UpdateDecision::atLaunch(later, v, QStringLiteral("1.7"), false, true), A::Offer);

    using K = UpdatePhase::Kind;
    // A check by the user takes no skipped version, so a skip can't hide the offer here. Without a
    // feed, the second argument separates "nothing published" from a failed check.
    EXPECT_EQ(UpdateDecision::checkNow(bare, false, v), K::Offer);
    EXPECT_EQ(UpdateDecision::checkNow(bare, false, QStringLiteral("1.7")), K::UpToDate);
    EXPECT_EQ(UpdateDecision::checkNow(std::nullopt, true, v), K::NotPublished);
    EXPECT_EQ(UpdateDecision::checkNow(std::nullopt, false, v), K::CheckFailed);
}

TEST(UpdateRecords, KeepTheirOwnFileAndClearAllButTheLastLaunch)
{
    QTemporaryDir home;
    // This comes before the first access to the records, so that the test writes below the
    // temporary directory and not in the user's own configuration.
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    EXPECT_FALSE(UpdateRecords::autoInstall());
    EXPECT_FALSE(UpdateRecords::isSkipped(QStringLiteral("1.0")));
    UpdateRecords::setAutoInstall(true);
    UpdateRecords::skip(QStringLiteral("1.7"));
    // The object is read whole, extended and written back, so the switch and the skipped version
    // stored just before have to survive; the checks below confirm it.
    QJsonObject records = UpdateRecords::read();
    records.insert(UpdateRecords::kLastLaunchedVersion, QStringLiteral("1.6.3"));
    records.insert(UpdateRecords::kSnoozedUntil, 5);
    UpdateRecords::write(records);
    EXPECT_TRUE(UpdateRecords::path().startsWith(home.path()));
    EXPECT_TRUE(UpdateRecords::autoInstall());
    EXPECT_TRUE(UpdateRecords::isSkipped(QStringLiteral("1.7")));
    // A skip covers the named version and the ones below it: 1.6.9 is not newer than 1.7, but
    // 1.7.1 is.
    EXPECT_TRUE(UpdateRecords::isSkipped(QStringLiteral("1.6.9")));
    EXPECT_FALSE(UpdateRecords::isSkipped(QStringLiteral("1.7.1")));

    UpdateRecords::clearRecords();
    const QJsonObject left = UpdateRecords::read();
    EXPECT_EQ(left.keys(), QStringList{UpdateRecords::kLastLaunchedVersion});

    // A broken file reads as no records and is replaced whole by the next write.
    QFile broken(UpdateRecords::path());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("{not json");
    // Closing flushes the bytes, so the next read sees the broken text.
    broken.close();
    EXPECT_FALSE(UpdateRecords::autoInstall());
    UpdateRecords::skip(QStringLiteral("2.0"));
    EXPECT_EQ(UpdateRecords::skippedVersion(), QStringLiteral("2.0"));
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
