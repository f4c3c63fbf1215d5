/*
 * Takes a zip and its signed statement through checking and unpacking to an installed app folder,
 * or to a failure with a headline. Most tests put both files into the work folder and call
 * verifyAndUnpack() with the fixture's key. The download test fetches the same pair from a local
 * server or a local file, and the last test feeds in what the Python release tool writes. A result
 * holds either the path of the unpacked app or an UpdateFailure, so a test has to find out which
 * one it got before reading it.
 */
#include "updates/UpdateInstaller.h"
#include "FeedServer.h"
#include "UpdateFixture.h"
#include "WaitFor.h"
#include "updates/AppInstall.h"
#include "updates/ArchiveUnpacker.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kId = QStringLiteral("app.plenna.Plenna");
// Stands for the running version: 1.7 and 1.6.9 count as newer, while an archive of 1.6.3 itself
// is refused.
const QString kCurrent = QStringLiteral("1.6.3");

// Lists relative paths, sorted so that the order on disk doesn't matter. QDir::System makes Qt
// include links whose target is missing, and without FollowSymlinks the walk doesn't enter linked
// folders.
QStringList filesBelow(const QString& folder)
{
    QStringList out;
    QDirIterator it(
        folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

class UpdateInstallerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two levels below m_root, so that the escapes tried below, which climb out of x or out of
        // update-x, still land inside the temporary folder.
        m_work = m_root.filePath(QStringLiteral("work/update-x"));
        QDir().mkpath(m_work);
    }

    // Writes the archive and its statement into the work folder, as a download leaves them.
    void prepare(const QList<UpdateFixture::Entry>& entries,
                 const QString& id = kId,
                 const QString& version = QStringLiteral("1.7"))
    {
        const QString zip = QDir(m_work).filePath(QStringLiteral("update.zip"));
        UpdateFixture::writeZip(zip, entries);
        // The statement is computed from the zip on disk, so the zip has to be written first. id
        // and version are what the statement claims and entries are what the archive holds, which
        // lets a test make the two disagree.
        UpdateFixture::writeFile(zip + QStringLiteral(".sig"), m_fixture.statement(zip, id, version));
    }

    UpdateInstaller::Result verify() const
    {
        return UpdateInstaller::verifyAndUnpack(m_work, kCurrent, kId, m_fixture.publicKey());
    }

    // Gives an empty string for a success, so comparing it with an expected failure text also
    // fails when an archive was wrongly accepted, without std::get throwing.
    static QString headline(const UpdateInstaller::Result& r)
    {
        return std::holds_alternative<UpdateFailure>(r) ? std::get<UpdateFailure>(r).headline : QString();
    }

    UpdateFixture m_fixture;
    QTemporaryDir m_root;
    QString m_work;
};

// Expected for a wrong key, changed bytes, a missing or incomplete statement, and a statement
// whose version differs from the one inside the archive.
const QString kSignature = QStringLiteral("署名を確認できませんでした。");
const QString kUnpack = QStringLiteral("ダウンロードしたファイルを展開できませんでした。");

TEST_F(UpdateInstallerTest, AcceptsOnlyTheMakersArchiveOfANewerVersion)
{
    prepare(UpdateFixture::install(kId, QStringLiteral("1.7")));
    const UpdateInstaller::Result ok = verify();
    ASSERT_TRUE(std::holds_alternative<QString>(ok)) << headline(ok).toStdString();
    // The archive is unpacked into x inside the work folder. The result is a canonical path, so
    // the expected one is resolved too, in case the temporary folder is itself reached through a
    // link.
    EXPECT_EQ(std::get<QString>(ok), QFileInfo(m_work + QStringLiteral("/x/Plenna")).canonicalFilePath());
    // The link must still be a link after unpacking and lead to bin/plenna in the same install.
    EXPECT_EQ(QFileInfo(std::get<QString>(ok) + QStringLiteral("/lib/link")).symLinkTarget(),
              QFileInfo(std::get<QString>(ok) + QStringLiteral("/bin/plenna")).canonicalFilePath());

    // Another key, a changed byte, a missing or broken statement: refused before anything is unpacked.
    QDir(m_work + QStringLiteral("/x")).removeRecursively();
    // A second UpdateFixture brings a key that didn't sign this statement.
    EXPECT_EQ(headline(UpdateInstaller::verifyAndUnpack(m_work, kCurrent, kId, UpdateFixture().publicKey())),
              kSignature);
    const QString zip = m_work + QStringLiteral("/update.zip");
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(f.size() / 2);
    // peek() leaves the position where it is, so the write below replaces this same byte. Flipping
    // one bit guarantees a different value while the file keeps its length.
    const char c = f.peek(1).at(0);
    f.write(QByteArray(1, char(c ^ 0x01)));
    f.close();
    EXPECT_EQ(headline(verify()), kSignature);
    QFile::remove(zip + QStringLiteral(".sig"));
    EXPECT_EQ(headline(verify()), kSignature);
    // Has the first line and an id but no version and no signature.
    UpdateFixture::writeFile(zip + QStringLiteral(".sig"), "plenna-update 1\nid=x\n");
    EXPECT_EQ(headline(verify()), kSignature);
    // The x folder of the accepted run was deleted above, so its absence here shows that none of
    // the four refusals got as far as unpacking.
    EXPECT_FALSE(QFileInfo::exists(m_work + QStringLiteral("/x")));

    // Archive and statement agree and the signature fits, so what remains to refuse is the id:
    // other.App instead of the kId that verify() asks for.
    prepare(UpdateFixture::install(QStringLiteral("other.App"), QStringLiteral("1.7")), QStringLiteral("other.App"));
    EXPECT_EQ(headline(verify()), QStringLiteral("ダウンロードしたファイルに、このアプリが入っていませんでした。"));
    prepare(UpdateFixture::install(kId, kCurrent), kId, kCurrent);
    const UpdateInstaller::Result same = verify();
    // Compares the whole failure, so the detail naming the version found inside is checked as well
    // as the headline.
    EXPECT_EQ(std::get<UpdateFailure>(same),
              (UpdateFailure{QStringLiteral("ダウンロードしたものが、新しいバージョンではありませんでした。"),
                             QStringLiteral("中身のバージョン: 1.6.3")}));
    // The statement's version must be the one inside.
    prepare(UpdateFixture::install(kId, QStringLiteral("1.6.9")), kId, QStringLiteral("1.7"));
    // Both 1.6.9 and 1.7 are newer than 1.6.3, so neither would be refused for its age; the
    // disagreement alone is the reason.
    EXPECT_EQ(headline(verify()), kSignature);
}

// Each archive here carries a valid statement, so the signature check lets it through and the
// refusal has to come from unpacking. That is why kUnpack is expected and not kSignature.
TEST_F(UpdateInstallerTest, RefusesArchivesThatWriteOutsideTheirFolder)
{
    const QString outside = m_root.filePath(QStringLiteral("work/escaped"));
    struct Case {
        const char* what;
        // An entry is a path, its contents and a link target; files leave the target empty and
        // links leave the contents empty.
        QList<UpdateFixture::Entry> entries;
    };
    // Seen from x/Plenna, "../../../escaped" passes x and update-x and ends at work/escaped, which
    // is the outside path. The dot-dot file would end one level lower, at update-x/escaped. In the
    // last case dir links to its own folder: read as text the path gives update-x/escaped, but
    // followed through the link it gives work/escaped.
    const QList<Case> cases{
        {"dot-dot", {{QStringLiteral("Plenna/../../escaped"), "x", {}}}},
        {"absolute", {{outside, "x", {}}}},
        {"link out", {{QStringLiteral("Plenna/out"), {}, QStringLiteral("../../../escaped")}}},
        {"absolute link", {{QStringLiteral("Plenna/out"), {}, outside}}},
        {"through a link",
         {{QStringLiteral("Plenna/dir"), {}, QStringLiteral(".")},
          {QStringLiteral("Plenna/dir/../../../escaped"), "x", {}}}},
    };
    for (const Case& c : cases) {
        // Clears what an earlier case may have unpacked, so that cases don't affect each other.
        QDir(m_work + QStringLiteral("/x")).removeRecursively();
        prepare(c.entries);
        EXPECT_EQ(headline(verify()), kUnpack) << c.what;
        EXPECT_FALSE(QFileInfo::exists(outside)) << c.what;
        // Looks by name through the whole work tree, because the dot-dot case would write to
        // update-x/escaped, which the check of the outside path above doesn't see.
        EXPECT_EQ(filesBelow(m_root.filePath(QStringLiteral("work"))).filter(QStringLiteral("escaped")), QStringList())
            << c.what;
    }

    // A signed file that is no zip at all fails as unpacking, with libarchive's reason.
    const QString zip = m_work + QStringLiteral("/update.zip");
    UpdateFixture::writeFile(zip, "this is not a zip archive");
    UpdateFixture::writeFile(zip + QStringLiteral(".sig"), m_fixture.statement(zip, kId, QStringLiteral("1.7")));
    const UpdateInstaller::Result corrupt = verify();
    EXPECT_EQ(headline(corrupt), kUnpack);
    // The detail comes from the library, so the test asks for some text without fixing its
    // wording.
    EXPECT_FALSE(std::get<UpdateFailure>(corrupt).detail.isEmpty());

    // A link target counts from the folder holding the link: a/b/l with ../c gives a/c, still
    // inside. From a/l, ../../c climbs one level above the top, as does the path a/../../b.
    EXPECT_TRUE(ArchiveUnpacker::isSafeLink(QStringLiteral("a/b/l"), QStringLiteral("../c")));
    EXPECT_FALSE(ArchiveUnpacker::isSafeLink(QStringLiteral("a/l"), QStringLiteral("../../c")));
    EXPECT_FALSE(ArchiveUnpacker::isSafePath(QStringLiteral("a/../../b")));
}

// Two folders carry the wanted id, but one of them lies inside another app's install. The expected
// answer is the one that stands by itself, so a copy nested in a different app doesn't count.
TEST_F(UpdateInstallerTest, FindsThisAppAmongSeveral)
{
    const QString x = m_root.filePath(QStringLiteral("x"));
    for (const auto& [folder, id] : {std::pair{"a/Other", "other.App"},
                                     std::pair{"b/deep/Plenna", "app.plenna.Plenna"},
                                     std::pair{"a/Other/inner", "app.plenna.Plenna"}}) {
        QDir().mkpath(x + QLatin1Char('/') + QString::fromUtf8(folder));
        // An install is recognised by the id in its app-info.json; the folder's name plays no part
        // in the setup beyond its place.
        UpdateFixture::writeFile(x + QLatin1Char('/') + QString::fromUtf8(folder) + QStringLiteral("/app-info.json"),
                                 AppInstall::infoJson({QString::fromUtf8(id), {}, QStringLiteral("1.7")}));
    }
    EXPECT_EQ(UpdateInstaller::findApp(x, kId), x + QStringLiteral("/b/deep/Plenna"));
    // An id that no folder carries gives an empty result, not the nearest match.
    EXPECT_FALSE(UpdateInstaller::findApp(x, QStringLiteral("none")));
}

// canReplace() is taken through its conditions one at a time: an app-info.json must exist, its id
// must match, and the folder around the install must be writable.
TEST(AppInstall, ReplacesOnlyItsOwnInstallInAFolderTheUserOwns)
{
    QTemporaryDir root;
    const QString prefix = root.filePath(QStringLiteral("Plenna"));
    QDir().mkpath(prefix);
    EXPECT_FALSE(AppInstall::canReplace(prefix, kId)); // no app-info.json
    UpdateFixture::writeFile(prefix + QStringLiteral("/app-info.json"),
                             AppInstall::infoJson({kId, QStringLiteral("Plenna"), kCurrent}));
    EXPECT_TRUE(AppInstall::canReplace(prefix, kId));
    EXPECT_FALSE(AppInstall::canReplace(prefix, QStringLiteral("other.App")));
    // Write access is taken from the parent while the install itself stays writable, so a refusal
    // can be due to the parent alone.
    QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(root.path()).isWritable()) { // root may write anywhere
        EXPECT_FALSE(AppInstall::canReplace(prefix, kId));
    }
    // Without write access given back, QTemporaryDir could not delete its contents at the end.
    QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    struct Case {
        const char* path;
        bool managed;
    };
    // The system and mount folders count from the start of the path: /usr is managed, but
    // /home/u/usr/P is not. A Dropbox folder counts further down, inside a home. /opt is left to
    // the user.
    for (const Case& c : {Case{"/usr/lib/plenna", true},
                          Case{"/usr", true},
                          Case{"/snap/plenna/1", true},
                          Case{"/app/plenna", true},
                          Case{"/tmp/.mount_Plenna", true},
                          Case{"/media/u/stick/P", true},
                          Case{"/run/media/u/P", true},
                          Case{"/mnt/P", true},
                          Case{"/home/u/Dropbox/P", true},
                          Case{"/home/u/Applications/Plenna", false},
                          Case{"/opt/Plenna", false},
                          Case{"/home/u/usr/P", false}})
        EXPECT_EQ(AppInstall::isManagedPlace(QString::fromUtf8(c.path)), c.managed) << c.path;
}

TEST_F(UpdateInstallerTest, DownloadsTheArchiveAndItsStatementThenChecks)
{
    // download() makes its work folder below the cache folder, so this keeps it out of the user's
    // own cache.
    qputenv("XDG_CACHE_HOME", m_root.filePath(QStringLiteral("cache")).toUtf8());
    UpdateInstaller::publicKey() = m_fixture.publicKey();
    const QString zip = m_root.filePath(QStringLiteral("app-1.7.zip"));
    UpdateFixture::writeZip(zip, UpdateFixture::install(kId, QStringLiteral("1.7")));
    QFile in(zip);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    FeedServer server;
    server.serve(QStringLiteral("/d/app-1.7.zip"), 200, in.readAll());
    // The statement is fetched from the archive's address with .sig added.
    server.serve(QStringLiteral("/d/app-1.7.zip.sig"), 200, m_fixture.statement(zip, kId, QStringLiteral("1.7")));

    // Filled in by the callbacks through a plain pointer, so an Outcome must outlive its download.
    // A lastFraction of -1 means that no progress was reported.
    struct Outcome {
        bool done = false;
        bool verifying = false;
        double lastFraction = -1;
        UpdateInstaller::Result result;
    };
    const auto run = [](const QUrl& url, Outcome* o) {
        return UpdateInstaller::download(
            url,
            kCurrent,
            [o](double f, qint64, qint64) { o->lastFraction = f; },
            [o] { o->verifying = true; },
            [o](UpdateInstaller::Result r) {
                o->result = std::move(r);
                o->done = true;
            });
    };

    Outcome good;
    auto task = run(server.url(QStringLiteral("/d/app-1.7.zip")), &good);
    ASSERT_TRUE(waitFor([&] { return good.done; }));
    EXPECT_TRUE(good.verifying);
    EXPECT_EQ(good.lastFraction, 1.0);
    ASSERT_TRUE(std::holds_alternative<QString>(good.result)) << headline(good.result).toStdString();
    // The result is canonical, so the work folder has to be made canonical before the two can be
    // compared.
    EXPECT_TRUE(std::get<QString>(good.result).startsWith(QFileInfo(task->work).canonicalFilePath()));
    // Qt keeps one hex digit per class of user: 0x0070 is the group and 0x0007 everyone else. The
    // owner's bits lie above the mask and don't matter here.
    EXPECT_EQ(QFileInfo(task->work).permissions() & 0x0077, 0); // private to the user

    Outcome missing;
    auto failed = run(server.url(QStringLiteral("/d/nothing.zip")), &missing);
    ASSERT_TRUE(waitFor([&] { return missing.done; }));
    EXPECT_EQ(std::get<UpdateFailure>(missing.result),
              (UpdateFailure{QStringLiteral("ダウンロードできませんでした。"), QStringLiteral("サーバーの応答: 404")}));
    EXPECT_FALSE(QFileInfo::exists(failed->work)); // a failure leaves no folder

    // A cancelled download reports nothing more, not even a late progress report, and leaves no folder.
    server.stall(QStringLiteral("/d/stalled.zip"));
    Outcome cancelled;
    auto stalled = run(server.url(QStringLiteral("/d/stalled.zip")), &cancelled);
    // The server counts over the whole test: two requests for the good download, one for the
    // missing file, and this one as the fourth.
    waitFor([&] { return server.requests() >= 4; }, 2'000);
    stalled->cancel();
    // A condition that stays false makes this a plain 300 ms pause, time in which a late report
    // would show up.
    waitFor([] { return false; }, 300);
    EXPECT_FALSE(cancelled.done);
    EXPECT_FALSE(QFileInfo::exists(stalled->work));

    // A release folder's archive is copied, with the statement beside it.
    UpdateFixture::writeFile(zip + QStringLiteral(".sig"), m_fixture.statement(zip, kId, QStringLiteral("1.7")));
    Outcome local;
    // The returned task is dropped at once, yet the report is still expected: the caller need not
    // hold on to it for the work to finish.
    run(QUrl::fromLocalFile(zip), &local);
    ASSERT_TRUE(waitFor([&] { return local.done; }));
    EXPECT_TRUE(std::holds_alternative<QString>(local.result)) << headline(local.result).toStdString();
    Outcome empty;
    // A file of zero bytes gets its own message, that the update isn't on this computer yet,
    // rather than a signature failure.
    UpdateFixture::writeFile(m_root.filePath(QStringLiteral("empty.zip")), {});
    run(QUrl::fromLocalFile(m_root.filePath(QStringLiteral("empty.zip"))), &empty);
    ASSERT_TRUE(waitFor([&] { return empty.done; }));
    EXPECT_EQ(headline(empty.result), QStringLiteral("アップデートのファイルが、まだこのコンピュータにありません。"));

    // The key and the environment belong to the whole process, so later tests would otherwise
    // inherit them.
    UpdateInstaller::publicKey() = QByteArray();
    qunsetenv("XDG_CACHE_HOME");
}

} // namespace

namespace {

// Checks that the release script and the installer agree on the archive and statement format. It
// runs python3 and openssl from the PATH and fails if either is absent.
TEST_F(UpdateInstallerTest, AcceptsWhatTheReleaseToolMakes)
{
    // The tool is found from the test data folder, three levels up and then into tools;
    // cleanPath() folds the dots away.
    const QString tool =
        QDir::cleanPath(QStringLiteral(PLENNA_TEST_DATA) + QStringLiteral("/../../../tools/make_update.py"));
    const QString key = m_root.filePath(QStringLiteral("key.pem"));
    // execute() returns a negative number when the program can't be started, so comparing with 0
    // covers a missing openssl too.
    ASSERT_EQ(QProcess::execute(QStringLiteral("openssl"),
                                {QStringLiteral("genpkey"),
                                 QStringLiteral("-algorithm"),
                                 QStringLiteral("ed25519"),
                                 QStringLiteral("-out"),
                                 key}),
              0);
    const QString install = m_root.filePath(QStringLiteral("release/Plenna"));
    QDir().mkpath(install + QStringLiteral("/bin"));
    UpdateFixture::writeFile(install + QStringLiteral("/app-info.json"),
                             AppInstall::infoJson({kId, QStringLiteral("Plenna"), QStringLiteral("1.7")}));
    UpdateFixture::writeFile(install + QStringLiteral("/bin/plenna"), "#!/bin/sh\n");
    // The target is stored as relative text, so the link still fits once the install is unpacked
    // elsewhere.
    QFile::link(QStringLiteral("bin/plenna"), install + QStringLiteral("/plenna"));

    QProcess make;
    make.start(QStringLiteral("python3"), {tool, install, key, m_root.path()});
    ASSERT_TRUE(make.waitForFinished(30'000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
    // The tool prints the path of the archive it made; trimming removes the newline.
    const QString archive = QString::fromUtf8(make.readAllStandardOutput().trimmed());
    QProcess pub;
    pub.start(QStringLiteral("python3"), {tool, QStringLiteral("--public-key"), key});
    ASSERT_TRUE(pub.waitForFinished(30'000));
    // The key is printed as base64, while verifyAndUnpack() takes the decoded bytes.
    const QByteArray publicKey = QByteArray::fromBase64(pub.readAllStandardOutput().trimmed());

    // verifyAndUnpack() takes just the folder, so the pair has to have these fixed names.
    ASSERT_TRUE(QFile::copy(archive, m_work + QStringLiteral("/update.zip")));
    ASSERT_TRUE(QFile::copy(archive + QStringLiteral(".sig"), m_work + QStringLiteral("/update.zip.sig")));
    const UpdateInstaller::Result result = UpdateInstaller::verifyAndUnpack(m_work, kCurrent, kId, publicKey);
    ASSERT_TRUE(std::holds_alternative<QString>(result)) << headline(result).toStdString();
    EXPECT_TRUE(QFileInfo(std::get<QString>(result) + QStringLiteral("/plenna")).isSymLink());
    // The same files fail under the fixture's key, which shows that the success above depended on
    // the tool's key.
    EXPECT_EQ(headline(UpdateInstaller::verifyAndUnpack(m_work, kCurrent, kId, m_fixture.publicKey())), kSignature);
}

} // namespace
