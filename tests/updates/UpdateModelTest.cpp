#include "updates/UpdateModel.h"
#include "FeedServer.h"
#include "WaitFor.h"
#include "updates/UpdateRecords.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kNotes = QStringLiteral("## 1.7\n- new\n## 1.6.5\n- mid\n## 1.6.3\n- old\n");

class UpdateModelTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8()); }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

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
    ASSERT_EQ(local->notes().size(), 2);
    EXPECT_EQ(local->notes().last().version, QStringLiteral("1.6.5"));

    FeedServer server;
    server.serve(QStringLiteral("/n.md"), 200, kNotes.toUtf8());
    server.serve(QStringLiteral("/latin1.md"), 200, "## 1.7\n- caf\xe9\n");
    struct Case {
        const char* path;
        qsizetype sections;
    };
    for (const Case& c : {Case{"/n.md", 2}, Case{"/missing.md", 0}, Case{"/latin1.md", 0}}) {
        auto web = make(server.url(QString::fromUtf8(c.path)));
        web->loadNotes();
        ASSERT_TRUE(waitFor([&] { return web->notesLoaded(); })) << c.path;
        EXPECT_EQ(web->notes().size(), c.sections) << c.path;
    }
}

TEST_F(UpdateModelTest, NotesForAClosedWindowAreDropped)
{
    FeedServer server;
    server.serve(QStringLiteral("/n.md"), 200, kNotes.toUtf8());
    auto model = make(server.url(QStringLiteral("/n.md")));
    bool ran = false;
    model->loadNotes([&] { ran = true; });
    model.reset();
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
    model->pageOpener = [&](const std::optional<QUrl>& url) { opened = url; };

    EXPECT_FALSE(model->canInstall());
    EXPECT_EQ(model->pageURL(), QUrl(QStringLiteral("https://h/apps/plenna/")));
    model->install(); // no self-install: the download page instead
    EXPECT_EQ(opened, QUrl(QStringLiteral("https://h/apps/plenna/")));
    EXPECT_EQ(closed, 1);

    model->setAutoInstall(true);
    EXPECT_TRUE(UpdateRecords::autoInstall()); // written at once, before any window closes

    UpdateRecords::skip(QStringLiteral("2.0"));
    model->skip();
    EXPECT_EQ(UpdateRecords::skippedVersion(), QStringLiteral("1.7")); // the last skipped version
    EXPECT_EQ(closed, 2);

    model->setPhase(UpdatePhase::downloading(0.5, 5, 10));
    model->cancelDownload();
    EXPECT_EQ(model->phase(), UpdatePhase::of(UpdatePhase::Kind::Offer));

    auto portal = make(std::nullopt, FeedSource::portal(QStringLiteral("p")));
    EXPECT_FALSE(portal->pageURL());
}

} // namespace
