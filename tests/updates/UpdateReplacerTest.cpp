/*
 * Runs the shell script that swaps an installed app for a new one after the app has quit, against
 * two small fake installs in a temporary folder. SetUp() places the old version and, inside a work
 * folder, the new one. run() then plans the swap, lets it wait for a short-lived process and runs
 * the script to its end, after which the tests read the versions, the trash and the log. The last
 * test goes through replaceAfterQuit() itself, which a process can start once.
 */
#include "updates/UpdateReplacer.h"
#include "UpdateFixture.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kId = QStringLiteral("app.plenna.Plenna");

// A folder name that breaks any script that pastes paths into its text.
const QString kHostile = QStringLiteral("a b'c\"$(touch x)`touch y`\nz");

class UpdateReplacerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_base = m_root.filePath(kHostile);
        ASSERT_TRUE(QDir().mkpath(m_base));
        // The trash lies below the data folder, so the replaced version goes to a temporary trash
        // and not the user's. Both variables have to be set before logPath() is asked for.
        qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_STATE_HOME", m_root.filePath(QStringLiteral("state")).toUtf8());
        m_target = makeInstall(m_base + QStringLiteral("/Plenna"), QStringLiteral("1.6.3"));
        // The folder keeps the update-<id>-<number> form of a work folder, as plan() refuses a new
        // app that doesn't lie in one.
        m_work = m_base + QStringLiteral("/cache/update-") + kId + QStringLiteral("-1");
        m_new = makeInstall(m_work + QStringLiteral("/x/Plenna"), QStringLiteral("1.7"));
        QDir().mkpath(QFileInfo(UpdateReplacer::logPath()).absolutePath());
    }
    void TearDown() override
    {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_STATE_HOME");
    }

    QString makeInstall(const QString& prefix, const QString& version)
    {
        QDir().mkpath(prefix + QStringLiteral("/bin"));
        UpdateFixture::writeFile(prefix + QStringLiteral("/app-info.json"),
                                 AppInstall::infoJson({kId, QStringLiteral("Plenna"), version}));
        const QString marker = m_root.filePath(QStringLiteral("relaunched"));
        // Instead of an app, bin/plenna is a script that appends its version to a file. That file
        // shows which version was opened and how often. It lies directly in m_root, so its path
        // needs no more than single quotes.
        UpdateFixture::writeFile(prefix + QStringLiteral("/bin/plenna"),
                                 "#!/bin/sh\necho " + version.toUtf8() + " >> '" + marker.toUtf8() + "'\n");
        // The script can be started only with the execute bit, which writing the file doesn't give
        // it.
        QFile::setPermissions(prefix + QStringLiteral("/bin/plenna"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return prefix;
    }

    // Runs the script against a process that quits shortly after, and waits for the script to end.
    int run(bool relaunch, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        // The app stand-in is not a child of the test, so that it is reaped as soon as it ends.
        QProcess spawn;
        // The shell prints the id of the sleep and ends, leaving the sleep without its parent. A
        // direct child would linger as a zombie and still look alive to the script. The
        // redirections stop the sleep from holding open the pipe read here.
        spawn.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("sleep 0.5 >/dev/null 2>&1 </dev/null & echo $!")});
        EXPECT_TRUE(spawn.waitForFinished());
        const qint64 dummy = spawn.readAllStandardOutput().trimmed().toLongLong();
        EXPECT_GT(dummy, 0);
        QString error;
        std::optional<UpdateReplacer::Plan> plan =
            UpdateReplacer::plan(m_new, m_target, QStringLiteral("1.6.3"), relaunch, &error);
        EXPECT_TRUE(plan) << error.toStdString();
        plan->pid = dummy;
        QProcess script;
        script.setProcessEnvironment(env);
        // A relative touch from a badly quoted path would create its file here, where the test
        // looks for it.
        script.setWorkingDirectory(m_root.path());
        script.start(QStringLiteral("/bin/sh"), UpdateReplacer::arguments(*plan));
        EXPECT_TRUE(script.waitForFinished(20'000));
        return script.exitCode();
    }

    // An empty string means that there is no readable install at the prefix.
    QString version(const QString& prefix) const
    {
        const auto info = AppInstall::read(prefix);
        return info ? info->version : QString();
    }

    QString log() const
    {
        QFile f(UpdateReplacer::logPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir m_root;
    QString m_base;
    QString m_target;
    QString m_work;
    QString m_new;
};

TEST_F(UpdateReplacerTest, SwapsTrashesAndCleansWhateverThePathsHold)
{
    EXPECT_FALSE(UpdateReplacer::script().contains(m_base)); // paths travel as arguments only
    EXPECT_EQ(run(true), 0) << log().toStdString();
    EXPECT_EQ(version(m_target), QStringLiteral("1.7"));
    EXPECT_FALSE(QFileInfo::exists(m_work));
    const QDir trash(m_root.filePath(QStringLiteral("data/Trash/files")));
    const QStringList trashed = trash.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(trashed.size(), 1);
    // Compares just the beginning of the name, which holds the replaced version; what follows is
    // left open.
    EXPECT_TRUE(trashed.first().startsWith(QStringLiteral("Plenna（1.6.3 を置き換え ")));
    EXPECT_EQ(version(trash.filePath(trashed.first())), QStringLiteral("1.6.3"));
    // A trashed item is described by a file of the same name plus .trashinfo, and file managers
    // need it to restore the item.
    QFile info(m_root.filePath(QStringLiteral("data/Trash/info/")) + trashed.first() + QStringLiteral(".trashinfo"));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    EXPECT_TRUE(info.readAll().startsWith("[Trash Info]\nPath=/"));
    EXPECT_TRUE(log().contains(QStringLiteral("replaced")));
    // Nothing in the paths ran as a command.
    for (const QString& folder : {m_root.path(), m_base, QDir::currentPath()}) {
        // The hostile folder name contains touch x and touch y. They would write to the current
        // folder of whoever ran them, so the script's folder, the base and the test's own are
        // searched.
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/x"))) << folder.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/y"))) << folder.toStdString();
    }
    // The new version was opened once.
    QFile marker(m_root.filePath(QStringLiteral("relaunched")));
    // The opened app may write its line after the script has ended, so this waits for the contents
    // and not just for the file.
    ASSERT_TRUE(waitFor([&] { return marker.exists() && marker.size() > 0; }, 5'000));
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    // One line with 1.7 rules out both a second start and a start of the old version.
    EXPECT_EQ(marker.readAll(), QByteArray("1.7\n"));
}

TEST_F(UpdateReplacerTest, AFailedCopyKeepsTheOldVersionAndSaysSo)
{
    const QString bin = m_root.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    // A cp that fails at once, put first in the PATH, breaks the copying step; the system folders
    // after it still supply the other commands.
    UpdateFixture::writeFile(bin + QStringLiteral("/cp"), "#!/bin/sh\nexit 1\n");
    QFile::setPermissions(bin + QStringLiteral("/cp"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), bin + QStringLiteral(":/usr/bin:/bin"));
    EXPECT_EQ(run(false, env), 1);
    EXPECT_EQ(version(m_target), QStringLiteral("1.6.3"));
    // The unpacked version stays in the work folder after a failure, unlike after a successful
    // swap.
    EXPECT_TRUE(QFileInfo::exists(m_new));
    EXPECT_TRUE(log().contains(QStringLiteral("could not copy the new version; the old version stays")));
    // An unfinished copy would lie beside the install under a name starting with a dot, so hidden
    // entries have to be listed for this check to mean anything.
    EXPECT_TRUE(QDir(m_base)
                    .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                    .filter(QStringLiteral(".plenna-update-new"))
                    .isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_root.filePath(QStringLiteral("relaunched"))));
}

TEST_F(UpdateReplacerTest, NeedsTheWorkFolderAndStartsOncePerProcess)
{
    QString error;
    EXPECT_FALSE(UpdateReplacer::plan(
        m_root.filePath(QStringLiteral("elsewhere/Plenna")), m_target, QStringLiteral("1.6.3"), false, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("作業用のフォルダが見つかりません")));
    // Planning alone doesn't count as a start. This also relies on the tests before it running the
    // script directly and not through replaceAfterQuit().
    EXPECT_FALSE(UpdateReplacer::hasStarted());

    // One replacement per process: a second one (an automatic one at quit after the user's) is refused. The
    // started script waits for this test to end and then finds its folders gone.
    EXPECT_TRUE(UpdateReplacer::replaceAfterQuit(m_new, false, &error, m_target)) << error.toStdString();
    EXPECT_TRUE(UpdateReplacer::hasStarted());
    // The arguments are the same as in the accepted call, so the refusal comes from the earlier
    // start alone. That state lasts until the process ends, so a test placed after this one can't
    // start a replacement.
    EXPECT_FALSE(UpdateReplacer::replaceAfterQuit(m_new, false, &error, m_target));
}

} // namespace
