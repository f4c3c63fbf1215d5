// Runs the built app in automation mode, as the scripts and the test harness do, and reads what it prints
// and the PNG it writes.
#include "support/AppOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class AppRun : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    AppOutput run(const QMap<QString, QString>& vars) { return AppOutput::run(m_dir, vars); }

    QTemporaryDir m_dir;
};

// The red current-time line: a run of strongly red pixels at least `minRun` wide on one row.
bool hasRedLine(const QImage& image, int minRun)
{
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            run = (c.red() > 200 && c.green() < 110 && c.blue() < 110) ? run + 1 : 0;
            if (run >= minRun)
                return true;
        }
    }
    return false;
}

TEST_F(AppRun, WeekOfTheDemoDataRendersWithItsDump)
{
    const QString png = path(QStringLiteral("week.png"));
    const AppOutput r =
        run({{QStringLiteral("PLENNA_SNAPSHOT"), png}, {QStringLiteral("PLENNA_VIEW"), QStringLiteral("week")}});
    ASSERT_EQ(r.exitCode, 0) << r.lines.join(u'\n').toStdString();
    EXPECT_TRUE(r.has(QStringLiteral("state: view=week title=2026年9月28日〜10月4日 selectedDay=- selectedEvent=-")))
        << r.lines.join(u'\n').toStdString();
    EXPECT_TRUE(r.has(QStringLiteral("flash: -")));
    EXPECT_TRUE(r.has(QStringLiteral("selected: ")));
    EXPECT_TRUE(r.has(QStringLiteral("notices: ")));
    EXPECT_FALSE(r.startingWith(QStringLiteral("permissions: ")).isEmpty());
    EXPECT_FALSE(r.startingWith(QStringLiteral("repeatPreview: draft=- ")).isEmpty());
    EXPECT_FALSE(r.startingWith(QStringLiteral("tasks: ")).isEmpty());
    EXPECT_FALSE(r.startingWith(QStringLiteral("app: ")).isEmpty());
    // The confirmation comes last, after the file is there.
    ASSERT_FALSE(r.lines.isEmpty());
    EXPECT_EQ(r.lines.last(), QStringLiteral("snapshot: ") + png + QStringLiteral(" 1360x820"));

    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1360, 820));
    // Today (Tuesday 29 September, 13:40 on the demo clock) is in the week: its current-time line is drawn
    // across one day column.
    EXPECT_TRUE(hasRedLine(image, 80));
}

TEST_F(AppRun, DayModeShowsTheChosenDayAndSelection)
{
    const QString png = path(QStringLiteral("day.png"));
    const AppOutput r = run({{QStringLiteral("PLENNA_SNAPSHOT"), png},
                             {QStringLiteral("PLENNA_VIEW"), QStringLiteral("day")},
                             {QStringLiteral("PLENNA_DAY"), QStringLiteral("2026-9-30")},
                             {QStringLiteral("PLENNA_SELECT"), QStringLiteral("セミナー準備")}});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.has(QStringLiteral("state: view=day title=2026年9月30日（水） selectedDay=09/30（水） "
                                     "selectedEvent=セミナー準備@09/30（水） 14:00〜17:00")))
        << r.lines.join(u'\n').toStdString();
    EXPECT_TRUE(r.has(QStringLiteral("selected: セミナー準備@09/30（水）")));
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(1360, 820));
    // Wednesday is not today: no current-time line.
    EXPECT_FALSE(hasRedLine(image, 80));
}

TEST_F(AppRun, ScriptValuesThatNameNothingChangeNothing)
{
    struct Case {
        const char* var;
        const char* value;
    };
    const Case cases[] = {
        {"PLENNA_VIEW", "Week"},             // case-sensitive raw values
        {"PLENNA_DAY", "2026-9"},            // two numbers are no date
        {"PLENNA_DAY", "2026-x-30"},         // a piece that is no number is dropped
        {"PLENNA_SELECT", "存在しない予定"}, // no event has that title
        {"PLENNA_DELAY", "soon"},            // counts as 1.0 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.var) + "=" + c.value);
        const QString png = path(QStringLiteral("same.png"));
        QMap<QString, QString> vars{{QStringLiteral("PLENNA_SNAPSHOT"), png},
                                    {QString::fromLatin1(c.var), QString::fromUtf8(c.value)}};
        const AppOutput r = run(vars);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(
            r.has(QStringLiteral("state: view=week title=2026年9月28日〜10月4日 selectedDay=- selectedEvent=-")))
            << r.lines.join(u'\n').toStdString();
    }
}

TEST_F(AppRun, EventDumpListsTheMatchingEventsOfTheRange)
{
    const AppOutput r = run({{QStringLiteral("PLENNA_SNAPSHOT"), path(QStringLiteral("dump.png"))},
                             {QStringLiteral("PLENNA_DUMP"), QStringLiteral("窓口")}});
    ASSERT_EQ(r.exitCode, 0);
    const QStringList dumps = r.allStartingWith(QStringLiteral("dump: "));
    ASSERT_EQ(dumps.size(), 1) << r.lines.join(u'\n').toStdString();
    // Tuesday 10:30–12:00 in Tokyo is 01:30–03:00 UTC.
    EXPECT_TRUE(dumps.first().contains(QStringLiteral("｜\"窓口相談\"｜allDay=false｜2026-09-29 01:30:00 +0000〜"
                                                      "2026-09-29 03:00:00 +0000｜uid=")))
        << dumps.first().toStdString();
}

// A capture that did not reach its file is never reported as done.
TEST_F(AppRun, FailedCapturesSayTheyFailed)
{
    struct Case {
        const char* name;
        QString path;
        QString reason;
    };
    // A pipe or a device was once replaced by the PNG (as root, /dev/null itself).
    const QString fifo = path(QStringLiteral("fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString missing = path(QStringLiteral("no/such/folder/x.png"));
    const Case cases[] = {
        {"empty path", QString(), QStringLiteral("PLENNA_SNAPSHOT names no file")},
        {"missing folder", missing, missing + QStringLiteral(": ")},
        {"a folder in the way", m_dir.path(), m_dir.path() + QStringLiteral(" exists and is not a regular file")},
        {"a pipe", fifo, fifo + QStringLiteral(" exists and is not a regular file")},
        {"a device", QStringLiteral("/dev/null"), QStringLiteral("/dev/null exists and is not a regular file")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppOutput r = run({{QStringLiteral("PLENNA_SNAPSHOT"), c.path}});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_FALSE(r.startingWith(QStringLiteral("snapshot failed: ") + c.reason).isEmpty())
            << r.lines.join(u'\n').toStdString();
        EXPECT_TRUE(r.startingWith(QStringLiteral("snapshot: ")).isEmpty());
        // The dump still tells what the scene left.
        EXPECT_FALSE(r.startingWith(QStringLiteral("state: ")).isEmpty());
    }
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}

// A date a scene step cannot use is refused by name, and the run goes on without that step.
TEST_F(AppRun, OutOfRangeDaysAreRefusedWithTheirReason)
{
    const struct {
        const char* value;
        const char* reason;
    } cases[] = {
        {"-4409619-1-1", "not a date of the form year-month-day"},
        {"99999-1-1", "not a date of the form year-month-day"},
        {"0-1-1", "the year is not between 1 and 9999"},
        {"2026-2-30", "no such day"},
        {"2026-13-1", "no such day"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const AppOutput r = run({{QStringLiteral("PLENNA_SNAPSHOT"), path(QStringLiteral("day.png"))},
                                 {QStringLiteral("PLENNA_DAY"), QString::fromLatin1(c.value)}});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.has(QStringLiteral("scene: PLENNA_DAY \"%1\" refused: %2")
                              .arg(QString::fromLatin1(c.value), QString::fromLatin1(c.reason))))
            << r.lines.join(u'\n').toStdString();
        EXPECT_TRUE(
            r.has(QStringLiteral("state: view=week title=2026年9月28日〜10月4日 selectedDay=- selectedEvent=-")))
            << r.lines.join(u'\n').toStdString();
    }
}

} // namespace

TEST_F(AppRun, SettingsExportAndImportPrintTheirLines)
{
    const QString exported = path(QStringLiteral("settings.json"));
    const QString png = path(QStringLiteral("transfer.png"));
    const AppOutput out = run({{QStringLiteral("PLENNA_SNAPSHOT"), png}, {QStringLiteral("PLENNA_EXPORT"), exported}});
    EXPECT_TRUE(out.has(QStringLiteral("transfer: 設定を書き出しました: settings.json")))
        << out.lines.join(u'\n').toStdString();

    const QString other = path(QStringLiteral("other.json"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"kind\": 5}");
    file.close();
    struct Case {
        QString file;
        QString line;
    };
    const Case cases[] = {
        {exported, QStringLiteral("transfer: 設定を読み込みました（セット 0件・テンプレート 0件）")},
        {other,
         QStringLiteral(
             "transfer: Plennaの設定のファイルではありません（「設定を書き出す…」で作ったファイルを選択してくだ"
             "さい）")},
        {path(QStringLiteral("missing.json")), QStringLiteral("transfer: ファイルを開けません")},
    };
    for (const Case& c : cases) {
        const AppOutput in = run({{QStringLiteral("PLENNA_SNAPSHOT"), png}, {QStringLiteral("PLENNA_IMPORT"), c.file}});
        EXPECT_TRUE(in.has(c.line)) << in.lines.join(u'\n').toStdString();
    }
}

TEST_F(AppRun, ScriptedKeysReachMenusAndFields)
{
    // Ctrl+F, two characters, Return: the search shows its first result; a second Return after Down closes the
    // search with the second result selected.
    const AppOutput out = run({{QStringLiteral("PLENNA_SNAPSHOT"), path(QStringLiteral("keys.png"))},
                               {QStringLiteral("PLENNA_KEYS"), QStringLiteral("3:cmd;0::定;0::例;36;125;36")},
                               {QStringLiteral("PLENNA_KEYS_AT"), QStringLiteral("0.1")},
                               {QStringLiteral("PLENNA_DELAY"), QStringLiteral("2.6")}});
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_TRUE(out.startingWith(QStringLiteral("state: "))
                    .endsWith(QStringLiteral("selectedEvent=定例ミーティング@09/08（火） 10:00〜11:00")))
        << out.lines.join(u'\n').toStdString();
}

TEST_F(AppRun, TheEditorSheetOpensOnANewOrANamedEvent)
{
    const QString png = path(QStringLiteral("editor.png"));
    const struct {
        const char* sheet;
        const char* line;
    } cases[] = {
        {"new",
         "editor: open=new title= start=09/29（火） 14:00 end=09/29（火） 15:00 allDay=false calendar=仕事 alert=なし "
         "readOnly=false commit=予定を追加 invalid=false delete=false error=-"},
        {"event:体育の日",
         "editor: open=event title=体育の日 start=10/04（日） end=10/04（日） allDay=true calendar=日本の祝日 "
         "alert=なし readOnly=true commit=閉じる invalid=false delete=false error=-"},
        {"event:ない予定", "editor: -"},
    };
    for (const auto& c : cases) {
        const AppOutput out = run(
            {{QStringLiteral("PLENNA_SNAPSHOT"), png}, {QStringLiteral("PLENNA_SHEET"), QString::fromUtf8(c.sheet)}});
        EXPECT_EQ(out.exitCode, 0);
        EXPECT_TRUE(out.has(QString::fromUtf8(c.line))) << out.lines.join(u'\n').toStdString();
        // The sheet alone is captured, at its fixed width; without a sheet the window is.
        EXPECT_EQ(QImage(png).width(), c.line == std::string_view("editor: -") ? 1360 : 420) << c.sheet;
    }
}

TEST_F(AppRun, TheEditorsRepeatStepsPreviewTheRuleAndOpenThePopovers)
{
    const QString png = path(QStringLiteral("repeat.png"));
    AppOutput out = run({{QStringLiteral("PLENNA_SNAPSHOT"), png},
                         {QStringLiteral("PLENNA_SHEET"), QStringLiteral("new")},
                         {QStringLiteral("PLENNA_VIEW"), QStringLiteral("month")},
                         {QStringLiteral("PLENNA_EDITOR_REPEAT"), QStringLiteral("weekly:3")}});
    EXPECT_EQ(out.exitCode, 0);
    // The event itself and its two later occurrences fall in the month shown.
    EXPECT_TRUE(out.has(QStringLiteral("repeatPreview: draft=weekly 09/29（火） count=3 sheet=true")))
        << out.lines.join(u'\n').toStdString();

    for (const char* popover : {"repeat", "alarm"}) {
        out = run({{QStringLiteral("PLENNA_SNAPSHOT"), png},
                   {QStringLiteral("PLENNA_SHEET"), QStringLiteral("new")},
                   {QStringLiteral("PLENNA_DELAY"), QStringLiteral("0.6")},
                   {QStringLiteral("PLENNA_CAPTURE"), QStringLiteral("popover")},
                   {QStringLiteral("PLENNA_EDITOR_POPOVER"), QString::fromUtf8(popover)}});
        EXPECT_EQ(out.exitCode, 0) << popover;
        // The popover alone is captured, far narrower than the sheet.
        EXPECT_LT(QImage(png).width(), 300) << popover;
    }
}
