#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

/// Runs the app in automation mode with the demo data in Tokyo, in Japanese, and keeps what it printed.
class GridScene : public ::testing::Test {
protected:
    QStringList run(const QMap<QString, QString>& vars)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("PLENNA_DELAY"), QStringLiteral("0"));
        env.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Tokyo"));
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ja"));
        env.insert(QStringLiteral("PLENNA_SNAPSHOT"), png());
        for (auto it = vars.begin(); it != vars.end(); ++it)
            env.insert(it.key(), it.value());
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(PLENNA_BINARY_DIR "/src/app/plenna"), {});
        if (!process.waitForFinished(60'000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the app did not end";
            return {};
        }
        EXPECT_EQ(process.exitCode(), 0);
        return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString png() const { return m_dir.filePath(QStringLiteral("grid.png")); }
    static QString line(const QStringList& lines, const QString& prefix)
    {
        for (const QString& l : lines) {
            if (l.startsWith(prefix))
                return l;
        }
        return {};
    }

    QTemporaryDir m_dir;
};

TEST_F(GridScene, TheGoToDateSheetOpensWithItsText)
{
    const QStringList out = run({{QStringLiteral("PLENNA_VIEW"), QStringLiteral("week")},
                                 {QStringLiteral("PLENNA_SHEET"), QStringLiteral("gotodate")},
                                 {QStringLiteral("PLENNA_GOTODATE"), QStringLiteral("10/5")},
                                 {QStringLiteral("PLENNA_CAPTURE"), QStringLiteral("popover")}});
    EXPECT_EQ(
        line(out, QStringLiteral("goToDate: ")),
        QStringLiteral("goToDate: text=10/5 picked=10/05（月） month=10/01（木） preview=return で10/05（月）へ"));
    // The popover alone: the sheet's width.
    EXPECT_EQ(QImage(png()).width(), 320);
}

TEST_F(GridScene, AContextMenuAndALiveDragAreShownAndDumped)
{
    const QStringList out = run({{QStringLiteral("PLENNA_VIEW"), QStringLiteral("week")},
                                 {QStringLiteral("PLENNA_CONTEXT_MENU"), QStringLiteral("打ち合わせ")},
                                 {QStringLiteral("PLENNA_BLOCKDRAG"), QStringLiteral("セミナー準備:bottom:0,26")},
                                 {QStringLiteral("PLENNA_MOVE"), QStringLiteral("月次レポート:2")}});
    EXPECT_EQ(
        line(out, QStringLiteral("contextMenu: ")),
        QStringLiteral(
            "contextMenu: 編集…｜コピー｜テンプレートにする｜非表示｜カット｜複製｜カレンダーを変更 >｜-｜削除…"));
    EXPECT_EQ(line(out, QStringLiteral("blockDrag: ")),
              QStringLiteral("blockDrag: セミナー準備 bottom preview=14:00〜17:30"));
    EXPECT_EQ(line(out, QStringLiteral("dayMove: ")), QStringLiteral("dayMove: 月次レポート days=2"));
    EXPECT_EQ(line(out, QStringLiteral("expandedDay: ")), QString());
}

TEST_F(GridScene, TheMonthOpensTheExpandedDay)
{
    const QStringList out = run({{QStringLiteral("PLENNA_VIEW"), QStringLiteral("month")},
                                 {QStringLiteral("PLENNA_EXPAND"), QStringLiteral("2026-10-1")}});
    EXPECT_EQ(line(out, QStringLiteral("expandedDay: ")), QStringLiteral("expandedDay: 10/01（木）"));
    EXPECT_EQ(line(out, QStringLiteral("contextMenu: ")), QString());
}

// A list holds every occurrence of a series: the menu opens on the selected one in sight, for the selection.
TEST_F(GridScene, TheMenuOpensOnTheSelectedOccurrenceInSight)
{
    const QStringList out = run({{QStringLiteral("PLENNA_VIEW"), QStringLiteral("list")},
                                 {QStringLiteral("PLENNA_SELECT"), QStringLiteral("窓口相談")},
                                 {QStringLiteral("PLENNA_SELECT_MORE"), QStringLiteral("見積の確認")},
                                 {QStringLiteral("PLENNA_CONTEXT_MENU"), QStringLiteral("窓口相談")}});
    EXPECT_TRUE(line(out, QStringLiteral("contextMenu: ")).contains(QStringLiteral("コピー（2件）")))
        << line(out, QStringLiteral("contextMenu: ")).toStdString();
}

// A distance that is no number of points is refused, not turned into a nonsense time.
TEST_F(GridScene, ADragStepOfNoNumberIsRefused)
{
    for (const QString& by : {QStringLiteral("0,nan"), QStringLiteral("0,1e300"), QStringLiteral("inf,0")}) {
        const QString step = QStringLiteral("セミナー準備:bottom:") + by;
        const QStringList out =
            run({{QStringLiteral("PLENNA_VIEW"), QStringLiteral("week")}, {QStringLiteral("PLENNA_BLOCKDRAG"), step}});
        EXPECT_TRUE(line(out, QStringLiteral("blockDrag: ")).isEmpty())
            << line(out, QStringLiteral("blockDrag: ")).toStdString();
        EXPECT_TRUE(line(out, QStringLiteral("scene: PLENNA_BLOCKDRAG")).contains(QStringLiteral("refused")))
            << by.toStdString();
    }
}

} // namespace
