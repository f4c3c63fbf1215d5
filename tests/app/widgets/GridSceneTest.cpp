/*
 * Each test here stages one scene through environment variables, lets the app run to its end, and
 * checks the lines it printed about that scene, or the size of the picture it wrote. The fixture
 * supplies the snapshot path and insists on exit code 0, so a test names just the variables that
 * make up its scene. A scene step leaves a line with its own prefix, and the tests read an empty
 * result for a prefix as proof that nothing of that kind was shown.
 */
#include "support/AppOutput.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

/// Runs the app in automation mode with the demo data in Tokyo, in Japanese, and keeps what it printed.
class GridScene : public ::testing::Test {
protected:
    // A bad exit code is recorded without stopping the test, so the output still comes back and
    // the later checks can show what went wrong.
    AppOutput run(const QMap<QString, QString>& vars)
    {
        QMap<QString, QString> all{{QStringLiteral("PLENNA_SNAPSHOT"), png()}};
        // Inserted second because an equal key replaces the earlier value: a test can pass its own
        // PLENNA_SNAPSHOT.
        all.insert(vars);
        AppOutput out = AppOutput::run(m_dir, all);
        EXPECT_EQ(out.exitCode, 0) << out.text.toStdString();
        return out;
    }
    QString png() const { return m_dir.filePath(QStringLiteral("grid.png")); }

    QTemporaryDir m_dir;
};

TEST_F(GridScene, TheGoToDateSheetOpensWithItsText)
{
    const AppOutput out = run({{QStringLiteral("PLENNA_VIEW"), QStringLiteral("week")},
                               {QStringLiteral("PLENNA_SHEET"), QStringLiteral("gotodate")},
                               {QStringLiteral("PLENNA_GOTODATE"), QStringLiteral("10/5")},
                               {QStringLiteral("PLENNA_CAPTURE"), QStringLiteral("popover")}});
    EXPECT_EQ(
        out.startingWith(QStringLiteral("goToDate: ")),
        QStringLiteral("goToDate: text=10/5 picked=10/05（月） month=10/01（木） preview=return で10/05（月）へ"));
    // The popover alone: the sheet's width.
    EXPECT_EQ(QImage(png()).width(), 320);
}

TEST_F(GridScene, AContextMenuAndALiveDragAreShownAndDumped)
{
    const AppOutput out = run({{QStringLiteral("PLENNA_VIEW"), QStringLiteral("week")},
                               {QStringLiteral("PLENNA_CONTEXT_MENU"), QStringLiteral("打ち合わせ")},
                               {QStringLiteral("PLENNA_BLOCKDRAG"), QStringLiteral("セミナー準備:bottom:0,26")},
                               {QStringLiteral("PLENNA_MOVE"), QStringLiteral("月次レポート:2")}});
    EXPECT_EQ(
        out.startingWith(QStringLiteral("contextMenu: ")),
        QStringLiteral(
            "contextMenu: 編集…｜コピー｜テンプレートにする｜非表示｜カット｜複製｜カレンダーを変更 >｜-｜削除…"));
    // Pulling the bottom edge 26 points down moves just the end: 14:00〜17:00 becomes 14:00〜17:30.
    EXPECT_EQ(out.startingWith(QStringLiteral("blockDrag: ")),
              QStringLiteral("blockDrag: セミナー準備 bottom preview=14:00〜17:30"));
    EXPECT_EQ(out.startingWith(QStringLiteral("dayMove: ")), QStringLiteral("dayMove: 月次レポート days=2"));
    // The week has no expanded day, so its line must be absent; the month test below checks the
    // reverse.
    EXPECT_EQ(out.startingWith(QStringLiteral("expandedDay: ")), QString());
}

TEST_F(GridScene, TheMonthOpensTheExpandedDay)
{
    const AppOutput out = run({{QStringLiteral("PLENNA_VIEW"), QStringLiteral("month")},
                               {QStringLiteral("PLENNA_EXPAND"), QStringLiteral("2026-10-1")}});
    EXPECT_EQ(out.startingWith(QStringLiteral("expandedDay: ")), QStringLiteral("expandedDay: 10/01（木）"));
    EXPECT_EQ(out.startingWith(QStringLiteral("contextMenu: ")), QString());
}

// A list holds every occurrence of a series: the menu opens on the selected one in sight, for the selection.
TEST_F(GridScene, TheMenuOpensOnTheSelectedOccurrenceInSight)
{
    const AppOutput out = run({{QStringLiteral("PLENNA_VIEW"), QStringLiteral("list")},
                               {QStringLiteral("PLENNA_SELECT"), QStringLiteral("窓口相談")},
                               {QStringLiteral("PLENNA_SELECT_MORE"), QStringLiteral("見積の確認")},
                               {QStringLiteral("PLENNA_CONTEXT_MENU"), QStringLiteral("窓口相談")}});
    // The count covers the whole selection, 窓口相談 plus 見積の確認, although the menu was asked for by
    // one title.
    EXPECT_TRUE(out.startingWith(QStringLiteral("contextMenu: ")).contains(QStringLiteral("コピー（2件）")))
        << out.startingWith(QStringLiteral("contextMenu: ")).toStdString();
}

// A distance that is no number of points is refused, not turned into a nonsense time.
TEST_F(GridScene, ADragStepOfNoNumberIsRefused)
{
    // One value is not a number, one is finite but far too large for a time, and one is infinite
    // on the horizontal axis, so both axes are covered.
    for (const QString& by : {QStringLiteral("0,nan"), QStringLiteral("0,1e300"), QStringLiteral("inf,0")}) {
        const QString step = QStringLiteral("セミナー準備:bottom:") + by;
        const AppOutput out =
            run({{QStringLiteral("PLENNA_VIEW"), QStringLiteral("week")}, {QStringLiteral("PLENNA_BLOCKDRAG"), step}});
        EXPECT_TRUE(out.startingWith(QStringLiteral("blockDrag: ")).isEmpty())
            << out.startingWith(QStringLiteral("blockDrag: ")).toStdString();
        // An absent drag alone could also mean that the step was never read; the refusal line
        // proves it was.
        EXPECT_TRUE(out.startingWith(QStringLiteral("scene: PLENNA_BLOCKDRAG")).contains(QStringLiteral("refused")))
            << by.toStdString();
    }
}

} // namespace
