/*
 * Drives the model behind the update window: loading release notes, the user's choices, and the
 * way from download to hand-over. UpdateModelTest uses feeds without an archive, while
 * UpdateInstallTest serves a signed archive, a tampered one and one that stalls. For the install
 * tests the model's process-wide hooks for replacing and quitting are exchanged for recorders, so
 * no app is swapped and the test process keeps running. Downloads and file reads finish later, so
 * the tests wait for a phase, a flag or a counter before they check anything.
 */
#include "updates/UpdateModel.h"
#include "FeedServer.h"
#include "UpdateFixture.h"
#include "WaitFor.h"
#include "support/RunOptionsReload.h"
#include "updates/UpdateInstaller.h"
#include "updates/UpdatePrompt.h"
#include "updates/UpdateRecords.h"
#include "updates/UpdateReplacer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The model runs as 1.6.3, so of these three sections the notes keep 1.7 and 1.6.5 and drop its
// own.
const QString kNotes = QStringLiteral("## 1.7\n- new\n## 1.6.5\n- mid\n## 1.6.3\n- old\n");

class UpdateModelTest : public ::testing::Test {
protected:
    // Sends the saved choices to a temporary config folder, so a test neither reads nor changes
    // the user's own.
    void SetUp() override { qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8()); }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    // The feed has no archive address, so these models can't install by themselves and fall back
    // to the download page.
    std::unique_ptr<UpdateModel> make(std::optional<QUrl> notes, std::optional<FeedSource> source = std::nullopt)
    {
        const UpdateFeed feed{QStringLiteral("1.7"), std::nullopt, std::nullopt, std::move(notes)};
        return std::make_unique<UpdateModel>(
            QStringLiteral("Plenna"), QStringLiteral("1.6.3"), feed, source, UpdatePhase::of(UpdatePhase::Kind::Offer));
    }

    QTemporaryDir m_config;
};

TEST_F(UpdateModelTest, LoadsTheNotesOnceFromAFileOrTheWeb)
{
    auto none = make(std::nullopt);
    bool done = false;
    none->loadNotes([&] { done = true; });
    // With no address the callback runs before loadNotes() returns, so code after the call must
    // not assume that it is still to come.
    EXPECT_TRUE(done); // at once: there is nothing to read
    EXPECT_TRUE(none->notesLoaded());
    EXPECT_TRUE(none->notes().isEmpty());

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("notes.md")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kNotes.toUtf8());
    file.close();
    auto local = make(QUrl::fromLocalFile(file.fileName()));
    local->loadNotes();
    ASSERT_TRUE(waitFor([&] { return local->notesLoaded(); }));
    // Newest first, so the last section is the oldest one still newer than 1.6.3.
    ASSERT_EQ(local->notes().size(), 2);
    EXPECT_EQ(local->notes().last().version, QStringLiteral("1.6.5"));

    FeedServer server;
    server.serve(QStringLiteral("/n.md"), 200, kNotes.toUtf8());
    // The byte E9 followed by a newline is not valid UTF-8. Such a file gives no notes at all
    // instead of garbled ones.
    server.serve(QStringLiteral("/latin1.md"), 200, "## 1.7\n- caf\xe9\n");
    struct Case {
        const char* path;
        qsizetype sections;
    };
    // notesLoaded() means that the attempt has ended, not that it succeeded: a missing or
    // unreadable file also sets it, with zero sections, so a window waiting for it can go on.
    for (const Case& c : {Case{"/n.md", 2}, Case{"/missing.md", 0}, Case{"/latin1.md", 0}}) {
        auto web = make(server.url(QString::fromUtf8(c.path)));
        web->loadNotes();
        ASSERT_TRUE(waitFor([&] { return web->notesLoaded(); })) << c.path;
        EXPECT_EQ(web->notes().size(), c.sections) << c.path;
    }
}

// The model is destroyed while its request is under way, and the callback must not run afterwards,
// since what it refers to may be gone along with the window.
TEST_F(UpdateModelTest, NotesForAClosedWindowAreDropped)
{
    FeedServer server;
    server.serve(QStringLiteral("/n.md"), 200, kNotes.toUtf8());
    auto model = make(server.url(QStringLiteral("/n.md")));
    bool ran = false;
    model->loadNotes([&] { ran = true; });
    model.reset();
    // The outcome of this wait is ignored, because a request dropped with its model may not reach
    // the server. The pause after it leaves time for a late answer.
    waitFor([&] { return server.requests() > 0; });
    waitFor([] { return false; }, 300);
    EXPECT_FALSE(ran);
}

TEST_F(UpdateModelTest, ChoicesTakeEffectAndClose)
{
    auto model = make(std::nullopt, FeedSource::remote(QUrl(QStringLiteral("https://h/apps/plenna/version.json"))));
    int closed = 0;
    std::optional<QUrl> opened;
    model->onClose = [&] { ++closed; };
    // Takes the place of opening a browser and keeps the address for the checks.
    model->pageOpener = [&](const std::optional<QUrl>& url) { opened = url; };

    EXPECT_FALSE(model->canInstall());
    // The page is the folder that holds the feed file: version.json is cut off and the slash
    // stays.
    EXPECT_EQ(model->pageURL(), QUrl(QStringLiteral("https://h/apps/plenna/")));
    model->install(); // no self-install: the download page instead
    EXPECT_EQ(opened, QUrl(QStringLiteral("https://h/apps/plenna/")));
    EXPECT_EQ(closed, 1);

    model->setAutoInstall(true);
    EXPECT_TRUE(UpdateRecords::autoInstall()); // written at once, before any window closes

    // Records another version first, so that the check shows skip() replacing it with the feed's
    // 1.7, even though 2.0 is higher.
    UpdateRecords::skip(QStringLiteral("2.0"));
    model->skip();
    EXPECT_EQ(UpdateRecords::skippedVersion(), QStringLiteral("1.7")); // the last skipped version
    EXPECT_EQ(closed, 2);

    // Sets the phase without a download behind it, so cancelDownload() has to cope with having
    // nothing to stop and still return to the offer.
    model->setPhase(UpdatePhase::downloading(0.5, 5, 10));
    model->cancelDownload();
    EXPECT_EQ(model->phase(), UpdatePhase::of(UpdatePhase::Kind::Offer));

    // A portal source has no web folder to derive a page from, so the address is empty.
    auto portal = make(std::nullopt, FeedSource::portal(QStringLiteral("p")));
    EXPECT_FALSE(portal->pageURL());
}

} // namespace

namespace {

// Sets up everything an install run touches: folders, key, server and the model's hooks. All but
// the server and the folders is process-wide, so SetUp() and TearDown() have to stay in step.
class UpdateInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CACHE_HOME", m_root.filePath(QStringLiteral("cache")).toUtf8());
        // Forces the answer to yes, so the tests don't depend on where the test program itself
        // lies.
        UpdatePrompt::canReplaceOverride() = true;
        UpdateInstaller::publicKey() = m_fixture.publicKey();
        // Stands in for the real replacement: it notes the app and the relaunch flag, and with
        // m_refuse set it fails with a reason the model has to pass on.
        UpdateModel::replaceAfterQuit() = [this](const QString& app, bool relaunch, QString* error) {
            m_replaced << app;
            m_relaunch = relaunch;
            if (m_refuse)
                *error = QStringLiteral("refused");
            return !m_refuse;
        };
        // Counts instead of quitting, which would end the test run.
        UpdateModel::quitApp() = [this] { ++m_quits; };
        const QString zip = m_root.filePath(QStringLiteral("app.zip"));
        UpdateFixture::writeZip(zip,
                                UpdateFixture::install(QStringLiteral("app.plenna.Plenna"), QStringLiteral("1.7")));
        QFile in(zip);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        m_server.serve(QStringLiteral("/app.zip"), 200, bytes);
        m_server.serve(QStringLiteral("/app.zip.sig"),
                       200,
                       m_fixture.statement(zip, QStringLiteral("app.plenna.Plenna"), QStringLiteral("1.7")));
        QByteArray tampered = bytes;
        // Flips the lowest bit of the middle byte. The statement served beside it is still that of
        // the intact zip, so the two no longer match.
        tampered[tampered.size() / 2] = char(tampered.at(tampered.size() / 2) ^ 1);
        m_server.serve(QStringLiteral("/bad.zip"), 200, tampered);
        m_server.serve(QStringLiteral("/bad.zip.sig"),
                       200,
                       m_fixture.statement(zip, QStringLiteral("app.plenna.Plenna"), QStringLiteral("1.7")));
        // Never completes, which gives a test time to cancel or close in the middle of a download.
        m_server.stall(QStringLiteral("/slow.zip"));
    }
    void TearDown() override
    {
        UpdatePrompt::canReplaceOverride().reset();
        UpdateInstaller::publicKey() = QByteArray();
        // The recorders hold this fixture's address and would point to a destroyed object in the
        // next test, so the real functions are put back.
        UpdateModel::replaceAfterQuit() = [](const QString& app, bool relaunch, QString* error) {
            return UpdateReplacer::replaceAfterQuit(app, relaunch, error);
        };
        UpdateModel::quitApp() = [] { QCoreApplication::quit(); };
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_CACHE_HOME");
    }

    std::unique_ptr<UpdateModel> make(const char* zip)
    {
        const UpdateFeed feed{QStringLiteral("1.7"), std::nullopt, m_server.url(QString::fromUtf8(zip)), std::nullopt};
        return std::make_unique<UpdateModel>(QStringLiteral("Plenna"),
                                             QStringLiteral("1.6.3"),
                                             feed,
                                             std::nullopt,
                                             UpdatePhase::of(UpdatePhase::Kind::Offer));
    }

    // Each download has a folder of its own here, named after the app id in the cache, so the
    // count shows which ones were left behind.
    QStringList workFolders() const
    {
        return QDir(m_root.filePath(QStringLiteral("cache/app.plenna.Plenna")))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_root;
    UpdateFixture m_fixture;
    FeedServer m_server;
    QStringList m_replaced;
    bool m_relaunch = false;
    bool m_refuse = false;
    int m_quits = 0;
};

TEST_F(UpdateInstallTest, DownloadsChecksAndHandsOverThenQuits)
{
    auto model = make("/app.zip");
    ASSERT_TRUE(model->canInstall());
    QList<UpdatePhase::Kind> seen;
    QObject::connect(model.get(), &UpdateModel::changed, [&] {
        // The signal also fires for progress, so repeats are dropped: several progress reports in
        // a row leave a single Downloading entry.
        if (seen.isEmpty() || seen.last() != model->phase().kind)
            seen << model->phase().kind;
    });
    model->install();
    // Quitting is the last step, so once it is counted the hand-over has already been recorded.
    ASSERT_TRUE(waitFor([&] { return m_quits > 0; }));
    EXPECT_EQ(seen.first(), UpdatePhase::Kind::Downloading);
    EXPECT_EQ(seen.last(), UpdatePhase::Kind::Installing);
    ASSERT_EQ(m_replaced.size(), 1);
    EXPECT_TRUE(m_replaced.first().endsWith(QStringLiteral("/x/Plenna")));
    EXPECT_TRUE(m_relaunch);

    // Turns the reopening off. m_relaunch is still true from the first run, so a false below must
    // come from the second hand-over.
    qputenv("UPDATE_PROMPT_TEST_NO_RELAUNCH", "1");
    auto again = make("/app.zip");
    again->install();
    ASSERT_TRUE(waitFor([&] { return m_quits > 1; }));
    EXPECT_FALSE(m_relaunch);
    qunsetenv("UPDATE_PROMPT_TEST_NO_RELAUNCH");
}

TEST_F(UpdateInstallTest, FailuresShowAndKeepTheAppRunning)
{
    auto tampered = make("/bad.zip");
    tampered->install();
    ASSERT_TRUE(waitFor([&] { return tampered->phase().kind == UpdatePhase::Kind::Failed; }));
    EXPECT_EQ(tampered->phase().headline, QStringLiteral("署名を確認できませんでした。"));
    // A failed check must end before the hand-over; the hook was not called.
    EXPECT_TRUE(m_replaced.isEmpty());
    EXPECT_EQ(m_quits, 0);

    m_refuse = true;
    auto refused = make("/app.zip");
    refused->install();
    ASSERT_TRUE(waitFor([&] { return refused->phase().kind == UpdatePhase::Kind::Failed; }));
    // The hook's reason becomes the detail of the failure, under the model's own headline.
    EXPECT_EQ(refused->phase(),
              UpdatePhase::failed(QStringLiteral("アプリを差し替えられませんでした。"), QStringLiteral("refused")));
    EXPECT_EQ(m_quits, 0);
}

TEST_F(UpdateInstallTest, CancellingReturnsToTheOfferAndCleansUp)
{
    auto model = make("/slow.zip");
    model->install();
    // The phase changes inside install() itself, with fraction, received bytes and total still at
    // zero, so the window can react before the server answers.
    EXPECT_EQ(model->phase(), UpdatePhase::downloading(0, 0, 0));
    waitFor([&] { return m_server.requests() > 0; }, 2'000);
    // Makes sure that a folder existed, as otherwise its absence after the cancel would prove
    // nothing.
    EXPECT_EQ(workFolders().size(), 1);
    model->cancelDownload();
    EXPECT_EQ(model->phase(), UpdatePhase::of(UpdatePhase::Kind::Offer));
    waitFor([] { return false; }, 300);
    EXPECT_EQ(model->phase(), UpdatePhase::of(UpdatePhase::Kind::Offer)); // no late report
    EXPECT_TRUE(workFolders().isEmpty());

    // A window closed mid-download takes its download and work folder with it.
    auto closed = make("/slow.zip");
    closed->install();
    // One request was already counted for the cancelled model, so more than one means that the
    // second has arrived.
    waitFor([&] { return m_server.requests() > 1; }, 2'000);
    closed.reset();
    // Checked without waiting: destroying the model has to stop the download and remove the folder
    // before reset() returns.
    EXPECT_TRUE(workFolders().isEmpty());
}

} // namespace

namespace {

// With a snapshot requested through the environment, prepareForQuit() must do nothing: no request
// and no work folder.
TEST_F(UpdateInstallTest, AnAutomationRunNeverPreparesAReplacement)
{
    qputenv("PLENNA_SNAPSHOT", "/tmp/never.png");
    // The options are kept after being read, so they have to be read again after the variable is
    // set and once more after it is removed.
    reloadRunOptions();
    UpdateReplacer::prepareForQuit(
        UpdateFeed{QStringLiteral("1.7"), std::nullopt, m_server.url(QStringLiteral("/app.zip")), std::nullopt},
        QStringLiteral("1.6.3"));
    waitFor([] { return false; }, 200);
    qunsetenv("PLENNA_SNAPSHOT");
    reloadRunOptions();
    EXPECT_EQ(m_server.requests(), 0);
    EXPECT_TRUE(workFolders().isEmpty());
}

} // namespace
