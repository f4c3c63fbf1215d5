// Runs the built app in automation mode through its menus, as a user's choices would.
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fresh temporary folder for each test holds the settings, the runtime files and the pictures,
// so no test sees what another one left. Runs within one test do share it.
class MenuRun : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    /// The lines the app printed; empty when it did not end well.
    QStringList run(const QMap<QString, QString>& vars)
    {
        // The order matters: the inherited environment comes first, then the fixed values for a
        // repeatable run, and last the test's own variables, which may replace either.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        // The app puts its instance socket in this folder, so a private one keeps the test apart
        // from a copy already running on the desktop.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("PLENNA_DELAY"), QStringLiteral("0"));
        env.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Tokyo"));
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ja"));
        env.insert(QStringLiteral("PLENNA_SNAPSHOT"), path(QStringLiteral("shot.png")));
        for (auto it = vars.begin(); it != vars.end(); ++it)
            env.insert(it.key(), it.value());
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(PLENNA_BINARY_DIR "/src/app/plenna"), {});
        // This is false after 60 seconds, and also when the program could not be started. The
        // second wait lets the killed process be collected before its QProcess goes away.
        if (!process.waitForFinished(60'000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the app did not end";
            return {};
        }
        EXPECT_EQ(process.exitCode(), 0);
        // Output ends with a line break, which would otherwise give an empty last entry; callers
        // rely on last() being the last printed line.
        return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir m_dir;
};

TEST_F(MenuRun, TheShortcutListRendersInItsWindow)
{
    const QStringList lines = run({{QStringLiteral("PLENNA_SHEET"), QStringLiteral("shortcuts")}});
    ASSERT_FALSE(lines.isEmpty());
    // The size is that of the shortcut window, not the 1360x820 of the main one, which shows which
    // window was captured.
    EXPECT_EQ(lines.last(),
              QStringLiteral("snapshot: ") + path(QStringLiteral("shot.png")) + QStringLiteral(" 720x700"));
    EXPECT_TRUE(lines.contains(QStringLiteral("layout: sidebarHidden=false tasksCollapsed=false")));
}

TEST_F(MenuRun, ManagingTemplatesOpensTheEventsTab)
{
    const QStringList lines = run({{QStringLiteral("PLENNA_MENU"), QStringLiteral("manageTemplates")}});
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_FALSE(lines.contains(QStringLiteral("menu: manageTemplates refused")));
    // A menu item that was accepted could still open nothing, so the dump must also name the
    // settings window as the one in front.
    EXPECT_FALSE(lines.filter(QStringLiteral("keyWindow=settings")).isEmpty()) << lines.join(u'\n').toStdString();
}

TEST_F(MenuRun, ViewItemsHideTheSidebarAndCollapseTheTasks)
{
    // The items run from left to right, and one that is refused or unknown does not end the run:
    // each leaves its own line. Both toggles start from false, as the shortcut test shows.
    const QStringList lines =
        run({{QStringLiteral("PLENNA_MENU"), QStringLiteral("toggleSidebar,toggleTasksPanel,hideEvent,nothing")}});
    EXPECT_TRUE(lines.contains(QStringLiteral("layout: sidebarHidden=true tasksCollapsed=true")));
    EXPECT_TRUE(lines.contains(QStringLiteral("menu: hideEvent refused"))) << "nothing is selected";
    EXPECT_TRUE(lines.contains(QStringLiteral("menu: nothing unknown")));
    const QImage image(path(QStringLiteral("shot.png")));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1360, 820));
}

TEST_F(MenuRun, PrintingWritesOneLandscapePage)
{
    const QString pdf = path(QStringLiteral("week.pdf"));
    const QString page = path(QStringLiteral("page.png"));
    EXPECT_TRUE(run({{QStringLiteral("PLENNA_PRINT"), pdf}})
                    .contains(QStringLiteral("print: ") + pdf + QStringLiteral(" written=true")));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The character after the name matters: a plain search for "/Type /Page" would also count the
    // "/Type /Pages" node that groups the pages.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
    // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot upset the
    // search. The two captured numbers are width and height, and landscape means the first is
    // larger.
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(bytes));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble());

    // The page as an image, for a look: A4 across at 100 dpi, light even in the dark appearance.
    EXPECT_TRUE(
        run({{QStringLiteral("PLENNA_PRINT"), page}, {QStringLiteral("PLENNA_APPEARANCE"), QStringLiteral("dark")}})
            .contains(QStringLiteral("print: ") + page + QStringLiteral(" written=true")));
    const QImage image(page);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), image.height());
    int dark = 0;
    // Every fourth pixel both ways is enough for a share and reads a sixteenth of the image.
    // Lightness runs from 0 to 255, so below 80 is clearly dark.
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4)
            dark += QColor(image.pixel(x, y)).lightness() < 80;
    }
    // Worked in whole numbers from left to right: for 1169 by 827 pixels, 292 * 827 / 4 / 20
    // allows fewer than 3018 dark samples.
    EXPECT_LT(dark, image.width() / 4 * image.height() / 4 / 20) << "under 5 % dark pixels";
}

// Outside automation: a second start hands over to the running one and ends, leaving one process.
TEST_F(MenuRun, ASecondStartLeavesOneProcess)
{
    // Set up by hand because run() always asks for a snapshot and waits for the end, while this
    // first process has to stay alive.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    env.remove(QStringLiteral("PLENNA_SNAPSHOT"));
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(PLENNA_BINARY_DIR "/src/app/plenna"), {});
    ASSERT_TRUE(first.waitForStarted());
    const QString socket = m_dir.filePath(QStringLiteral("app.plenna.Plenna.instance"));
    QDeadlineTimer deadline(30'000);
    // Waiting for the end doubles as a pause of up to 100 ms that also notices an early exit, so a
    // start that fails does not use up the full 30 seconds.
    while (!QFile::exists(socket) && !deadline.hasExpired() && first.state() == QProcess::Running)
        first.waitForFinished(100);
    ASSERT_TRUE(QFile::exists(socket)) << "the first start listens";

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(PLENNA_BINARY_DIR "/src/app/plenna"), {});
    EXPECT_TRUE(second.waitForFinished(15'000)) << "the second start ends";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running) << "the first keeps running";
    // The first process would not end by itself, and it must be gone before the fixture removes
    // the folder it uses.
    first.kill();
    first.waitForFinished();
}

} // namespace
