/*
 * Checks that settings written by SettingsTransfer::encode come back unchanged through decode, and
 * that unusable files are turned down with the right text. The result of decode is a variant
 * holding either Imported or Problem, so a test asserts which one it holds before taking it out.
 * The round trip starts from the settings in full.json; the decoding cases start from small
 * records put together by exportOf and sharedOf. The file name test depends on the current time
 * zone, which ZoneGuard sets for one block at a time.
 */
#include "settings/SettingsTransfer.h"
#include "settings/SetsFile.h"

#include "support/ZoneGuard.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString& path)
{
    // A file that cannot be opened reads as empty, so a save that wrote nothing shows up as a
    // difference from the original.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

AppSettings golden()
{
    const auto loaded = SetsFile::load(QStringLiteral(PLENNA_TEST_DATA "/full.json"));
    // If full.json does not load, std::get throws, and the test stops here instead of going on
    // with default settings.
    return std::get<AppSettings>(loaded);
}

QByteArray exportOf(const QJsonObject& shared, const QJsonObject& local, const char* machine = "机")
{
    QJsonObject o{{QStringLiteral("kind"), QStringLiteral("plenna-settings")},
                  {QStringLiteral("appVersion"), QStringLiteral("1.0")},
                  {QStringLiteral("exportedAt"), QStringLiteral("2025-01-02T03:04:05Z")},
                  {QStringLiteral("shared"), shared},
                  {QStringLiteral("local"), local}};
    // A null machine leaves the member out altogether, which is how the "no machine" case gets its
    // "machine: missing" text.
    if (machine)
        o.insert(QStringLiteral("machine"), QString::fromUtf8(machine));
    return QJsonDocument(o).toJson();
}

// The smallest shared part that decode accepts here: a version and an empty list of sets. Versions
// 5 and 6 are read, 7 is refused as newer.
QJsonObject sharedOf(int version)
{
    return QJsonObject{{QStringLiteral("version"), version}, {QStringLiteral("sets"), QJsonArray()}};
}

} // namespace

TEST(SettingsTransfer, ExportThenImportGivesTheSettingsFileByteForByte)
{
    QTemporaryDir dir;
    const QString original = QStringLiteral(PLENNA_TEST_DATA "/full.json");
    LocalPrefs local;
    local.textSize = LocalPrefs::TextSize::XLarge;
    local.theme = LocalPrefs::Theme::Dark;
    local.visibleHours = 10;
    local.menuBarItem = false;
    local.hotKey = HotKeyChoice::CtrlOptC;
    // The 678 milliseconds are there to be lost: exportedAt is written in whole seconds, so the
    // imported instant ends in 045000 and not 045678.
    const Instant now = Instant::fromMs(1'735'787'045'678); // 2025-01-02T03:04:05.678Z
    const QByteArray bytes = SettingsTransfer::encode(golden(), local, now, QStringLiteral("机/上"));

    const QJsonObject record = QJsonDocument::fromJson(bytes).object();
    EXPECT_EQ(record.value(QStringLiteral("exportedAt")).toString(), QStringLiteral("2025-01-02T03:04:05Z"));
    // This looks at the raw bytes because a JSON parser would turn an escaped slash or character
    // back into the same text and hide the difference.
    EXPECT_TRUE(bytes.contains("\"machine\": \"机/上\"")) << "slashes and text as they are";
    EXPECT_LT(bytes.indexOf("\"appVersion\""), bytes.indexOf("\"exportedAt\"")) << "members sorted";

    const auto decoded = SettingsTransfer::decode(bytes);
    ASSERT_TRUE(std::holds_alternative<SettingsTransfer::Imported>(decoded));
    const auto& imported = std::get<SettingsTransfer::Imported>(decoded);
    EXPECT_EQ(imported.local, local);
    EXPECT_EQ(imported.machine, QStringLiteral("机/上"));
    EXPECT_EQ(imported.exportedAt, Instant::fromMs(1'735'787'045'000));
    // Saving the imported settings covers the whole path: the two files agree only if encode,
    // decode and save together lose, add and reorder nothing.
    SetsFile::save(imported.settings, dir.filePath(QStringLiteral("calendar-sets.json")));
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("calendar-sets.json"))), readFile(original));
}

TEST(SettingsTransfer, OptionalMembersAndSummary)
{
    AppSettings plain = golden();
    EXPECT_EQ(SettingsTransfer::summary(plain),
              QStringLiteral("セット 1件・テンプレート 1件・色を変更したカレンダー 1件"));
    // The colour part of the summary appears only when there are changed colours, so clearing them
    // drops the third part and its separator.
    plain.calendarColors.clear();
    EXPECT_EQ(SettingsTransfer::summary(plain), QStringLiteral("セット 1件・テンプレート 1件"));

    // Empty colours and unset hours are left out of the record, not written as empty or null. Of
    // the five local preferences that leaves four.
    const QJsonObject record =
        QJsonDocument::fromJson(SettingsTransfer::encode(plain, LocalPrefs(), Instant(), QStringLiteral("m"))).object();
    EXPECT_FALSE(record.value(QStringLiteral("shared")).toObject().contains(QStringLiteral("calendarColors")));
    EXPECT_FALSE(record.value(QStringLiteral("local")).toObject().contains(QStringLiteral("visibleHours")));
    EXPECT_EQ(record.value(QStringLiteral("local")).toObject().size(), 4);
}

// Each preference falls back to its own default when it is absent, unknown or of the wrong kind,
// and the import still succeeds. Hours of zero or below count as not set.
TEST(SettingsTransfer, PreferencesReadBackLeniently)
{
    struct Case {
        const char* what;
        QJsonObject local;
        LocalPrefs expected;
    };
    LocalPrefs large;
    large.textSize = LocalPrefs::TextSize::Large;
    large.visibleHours = 12;
    const Case cases[] = {
        {"no member at all", QJsonObject(), LocalPrefs()},
        {"zero hours, unknown theme, wrong kinds",
         QJsonObject{{QStringLiteral("visibleHours"), 0},
                     {QStringLiteral("theme"), QStringLiteral("purple")},
                     {QStringLiteral("menuBarItem"), QStringLiteral("no")},
                     {QStringLiteral("hotKey"), 3}},
         LocalPrefs()},
        {"negative hours", QJsonObject{{QStringLiteral("visibleHours"), -3}}, LocalPrefs()},
        {"known values",
         QJsonObject{{QStringLiteral("textSize"), QStringLiteral("large")}, {QStringLiteral("visibleHours"), 12}},
         large},
    };
    for (const Case& c : cases) {
        const auto decoded = SettingsTransfer::decode(exportOf(sharedOf(6), c.local));
        ASSERT_TRUE(std::holds_alternative<SettingsTransfer::Imported>(decoded)) << c.what;
        EXPECT_EQ(std::get<SettingsTransfer::Imported>(decoded).local, c.expected) << c.what;
    }
}

TEST(SettingsTransfer, FilesThatCannotBeImportedSayWhy)
{
    const QString notSettings =
        QStringLiteral("Plennaの設定のファイルではありません（「設定を書き出す…」で作ったファイルを選択してください）");
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    };
    // The kind is what marks a file as an export, so the first five cases share one text. The
    // array holds a good object but fails because the root itself must be an object.
    const Case cases[] = {
        {"not JSON", "{\"kind\": ", notSettings},
        {"an array", "[{\"kind\": \"plenna-settings\"}]", notSettings},
        {"no kind", "{\"machine\": \"m\"}", notSettings},
        {"kind of another kind", "{\"kind\": 5}", notSettings},
        {"another kind", "{\"kind\": \"calendar-sets\"}", notSettings},
        {"no machine",
         exportOf(sharedOf(6), {}, nullptr),
         QStringLiteral("設定のファイルを読み込めませんでした: machine: missing")},
        {"newer settings",
         exportOf(sharedOf(7), {}),
         QStringLiteral("新しいバージョン（7）のアプリで書き出したファイルです。このアプリをアップデートしてから読み込"
                        "んでください")},
    };
    for (const Case& c : cases) {
        const auto decoded = SettingsTransfer::decode(c.bytes);
        ASSERT_TRUE(std::holds_alternative<SettingsTransfer::Problem>(decoded)) << c.what;
        EXPECT_EQ(std::get<SettingsTransfer::Problem>(decoded).description(), c.text) << c.what;
    }
    EXPECT_TRUE(std::holds_alternative<SettingsTransfer::Imported>(SettingsTransfer::decode(exportOf(sharedOf(5), {}))))
        << "older settings are read as they are";
}

TEST(SettingsTransfer, FileNameTakesTheDayOfTheCurrentZone)
{
    // 15:30 UTC is already 00:30 on 2 January in Tokyo (UTC+9) but still 10:30 on 1 January in New
    // York (UTC-5), so one instant must give two file names.
    const Instant moment = Instant::fromMs(1'767'281'400'000); // 2026-01-01T15:30:00Z
    {
        // Each guard has its own block, so the first is gone before the second zone is set.
        ZoneGuard tokyo("Asia/Tokyo");
        EXPECT_EQ(SettingsTransfer::fileName(moment), QStringLiteral("Plenna 設定 20260102.json"));
    }
    {
        ZoneGuard newYork("America/New_York");
        EXPECT_EQ(SettingsTransfer::fileName(moment), QStringLiteral("Plenna 設定 20260101.json"));
    }
    EXPECT_FALSE(SettingsTransfer::machineName().isEmpty());
}
