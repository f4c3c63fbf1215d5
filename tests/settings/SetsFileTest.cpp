/*
 * Checks how the calendar sets file is loaded, saved and located. Load returns either AppSettings
 * or a LoadError. Save looks at what is already at the path and throws SaveError instead of
 * replacing something that load would refuse. The tests put raw bytes or saved settings into a
 * temporary folder, then compare text with golden files, or inode and time stamps where a file
 * must stay untouched. The location tests build RunOptions from a map of environment values, and
 * the folder chosen for automation is shared by the whole process.
 */
#include "settings/SetsFile.h"
#include "core/L.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A failed open is recorded as a failure and gives empty bytes, because a helper that returns a
// value cannot use ASSERT_TRUE.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// This suite's fixtures live in tests/settings/data, which the build names.
std::string golden(const char* name)
{
    return readAll(QStringLiteral(PLENNA_TEST_DATA "/") + QLatin1String(name)).toStdString();
}

std::string readText(const QString& path)
{
    return readAll(path).toStdString();
}

// What must not change when a file is left alone: bytes, inode (an atomic replace makes a new one) and mtime.
struct FileState {
    QByteArray bytes;
    ino_t inode = 0;
    timespec mtime{};

    // stat follows links, so the state is that of the target. For anything but a regular file the
    // bytes stay empty, which avoids a read that could block or fail.
    static FileState of(const QString& path)
    {
        FileState s;
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        s.inode = st.st_ino;
        s.mtime = st.st_mtim;
        QFileInfo info(path);
        if (info.isFile())
            s.bytes = readAll(path);
        return s;
    }
    // Seconds and nanoseconds are both compared, so a rewrite with the same bytes shows even
    // within one second, as far as the file system's clock resolves it.
    bool operator==(const FileState& o) const
    {
        return bytes == o.bytes && inode == o.inode && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

// Builds the same value at each call, with fixed ids, so that it can be compared with the golden
// text and, after a load, with a second call.
AppSettings fullSettings()
{
    AppSettings s;
    // The members are filled by position. A member added in the middle of CalendarSet would shift
    // the values behind it.
    CalendarSet work{
        QUuid(QStringLiteral("{0e5c2a4b-7d1f-4e8a-9b3c-5a6d7e8f9012}")),
        QStringLiteral("仕事/会議所"),
        {{QStringLiteral("Google"), QStringLiteral("仕事")}, {QStringLiteral("iCloud"), QStringLiteral("家族")}},
        {},
        QStringList{QStringLiteral("買い物")},
        CalendarRef{QStringLiteral("Google"), QStringLiteral("仕事")},
        QStringLiteral("ToDo")};
    s.sets = {work};
    s.defaultCalendar = CalendarRef{QStringLiteral("iCloud"), QStringLiteral("家族")};
    s.defaultTaskList = QStringLiteral("リマインダー");
    s.seeded = true;
    // The key joins source and title with the control character U+001F, so a slash or a blank in a
    // name cannot be taken for the join.
    s.calendarColors.insert(QStringLiteral("Google") + QChar(0x1F) + QStringLiteral("仕事"), QStringLiteral("#1A2B3C"));
    s.colorPreset = QStringLiteral("original");
    s.prefs.weekStart = 1;
    s.prefs.alarmTimed = -10;
    EventTemplate t(QStringLiteral("面談"),
                    false,
                    600,
                    45,
                    QStringLiteral("https://example.org/room"),
                    {},
                    std::nullopt,
                    std::nullopt,
                    {});
    t.id = QUuid(QStringLiteral("{a1b2c3d4-e5f6-4789-abcd-ef0123456789}"));
    s.templates = {t};
    return s;
}

// Serves both as the expected description of a zero-byte file and as the key under which the
// English table is searched.
const QString kStubText =
    QStringLiteral("セットのファイルが0バイトです。壊れている可能性があるので、上書きしないように保存しません");

// GoogleTest builds a new fixture object for each test, so each one starts with an empty folder
// that is removed again when the object goes.
class SetsFileTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("calendar-sets.json")) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SetsFileTest, EmptySettingsWriteThreeMembers)
{
    SetsFile::save(AppSettings(), path());
    EXPECT_EQ(readText(path()), golden("empty.json"));
}

TEST_F(SetsFileTest, FullSettingsMatchGoldenFile)
{
    SetsFile::save(fullSettings(), path());
    EXPECT_EQ(readText(path()), golden("full.json"));
    // Matching text alone would not show that the loader understands every member, so the file is
    // also read back and compared as a value.
    const SetsFile::LoadResult back = SetsFile::load(path());
    ASSERT_TRUE(std::holds_alternative<AppSettings>(back));
    EXPECT_EQ(std::get<AppSettings>(back), fullSettings());
}

TEST_F(SetsFileTest, UnknownMembersDropAtNextSave)
{
    writeAll(path(), QByteArray::fromStdString(golden("unknown-members.json")));
    const SetsFile::LoadResult loaded = SetsFile::load(path());
    ASSERT_TRUE(std::holds_alternative<AppSettings>(loaded));
    // The save goes over the file just loaded. Members that the settings have no place for are
    // accepted on reading and are gone from the new text.
    SetsFile::save(std::get<AppSettings>(loaded), path());
    EXPECT_EQ(readText(path()), golden("unknown-members-saved.json"));
}

TEST_F(SetsFileTest, OptionalMembersOnlyWhenNeeded)
{
    // One preference that differs from its default brings in the whole prefs object, even members
    // such as sourceOrder that still hold their defaults. The other optional members stay out
    // while they hold nothing.
    AppSettings s;
    s.prefs.showWeekNumbers = true;
    const QJsonObject one = SetsFile::payload(s).toJson();
    EXPECT_TRUE(one.value(QStringLiteral("prefs")).toObject().contains(QStringLiteral("sourceOrder")));
    EXPECT_FALSE(one.contains(QStringLiteral("calendarColors")));
    EXPECT_FALSE(one.contains(QStringLiteral("templates")));
    EXPECT_FALSE(one.contains(QStringLiteral("colorPreset")));
    EXPECT_FALSE(SetsFile::payload(AppSettings()).toJson().contains(QStringLiteral("prefs")));
}

TEST_F(SetsFileTest, LoadOutcomes)
{
    // A null description means that the load must fail but only the start of the message is
    // checked, since the rest is the parser's own wording.
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* description; // empty: loads as settings
    };
    // The version is judged before anything else. An empty object is reported for its version and
    // not for its missing sets, and version 12 is reported as newer although its sets member has
    // the wrong shape too. Lower versions load, even -1. Other messages give the path to the first
    // bad value, such as sets[0].id or prefs.dimPast.
    const Case cases[] = {
        {"empty object", "{}", "セットのファイルを読み込めませんでした: version: missing"},
        {"not json", "sets", nullptr},
        {"top-level list", "[]", "セットのファイルを読み込めませんでした: document: expected an object"},
        {"version as text",
         R"({"version":"6","sets":[]})",
         "セットのファイルを読み込めませんでした: version: expected an integer"},
        {"no sets", R"({"version":6})", "セットのファイルを読み込めませんでした: sets: missing"},
        {"set without id",
         R"({"version":6,"sets":[{"name":"a","calendars":[]}]})",
         "セットのファイルを読み込めませんでした: sets[0].id: missing"},
        {"bad prefs",
         R"({"version":6,"sets":[],"prefs":{"dimPast":"yes"}})",
         "セットのファイルを読み込めませんでした: prefs.dimPast: expected true or false"},
        {"bad template",
         R"({"version":6,"sets":[],"templates":[{"duration":"1h"}]})",
         "セットのファイルを読み込めませんでした: templates[0].duration: expected an integer"},
        {"bad colour",
         R"({"version":6,"sets":[],"calendarColors":{"k":1}})",
         "セットのファイルを読み込めませんでした: calendarColors.k: expected a string"},
        {"newer",
         R"({"version":7,"sets":[]})",
         "セットのファイルが新しいバージョン（7）で書かれています。このアプリをアップデートするまで保存しません"},
        {"newer with another shape",
         R"({"version":12,"sets":{"moved":true}})",
         "セットのファイルが新しいバージョン（12）で書かれています。このアプリをアップデートするまで保存しません"},
        {"older", R"({"version":5,"sets":[],"seeded":true})", ""},
        {"negative version", R"({"version":-1,"sets":[]})", ""},
    };
    for (const Case& c : cases) {
        writeAll(path(), c.bytes);
        const SetsFile::LoadResult r = SetsFile::load(path());
        if (c.description && !*c.description) {
            EXPECT_TRUE(std::holds_alternative<AppSettings>(r)) << c.name;
            continue;
        }
        // This has to stop the test on a mismatch, because std::get throws when the variant holds
        // the other type.
        ASSERT_TRUE(std::holds_alternative<SetsFile::LoadError>(r)) << c.name;
        const QString text = std::get<SetsFile::LoadError>(r).description();
        if (c.description)
            EXPECT_EQ(text, QString::fromUtf8(c.description)) << c.name;
        else
            EXPECT_TRUE(text.startsWith(QStringLiteral("セットのファイルを読み込めませんでした: "))) << c.name;
    }

    // An older file is not merely accepted: its seeded flag must arrive in the settings. Without
    // that member the result equals default settings.
    writeAll(path(), R"({"version":5,"sets":[],"seeded":true})");
    AppSettings seeded;
    seeded.seeded = true;
    EXPECT_EQ(std::get<AppSettings>(SetsFile::load(path())), seeded);
    writeAll(path(), R"({"version":6,"sets":[]})");
    EXPECT_EQ(std::get<AppSettings>(SetsFile::load(path())), AppSettings());
}

TEST_F(SetsFileTest, EmptyFileIsStub)
{
    writeAll(path(), {});
    const SetsFile::LoadResult r = SetsFile::load(path());
    ASSERT_TRUE(std::holds_alternative<SetsFile::LoadError>(r));
    // A file of zero bytes gets an error of its own instead of a JSON parse failure, and does not
    // count as a first start the way a missing file does.
    EXPECT_EQ(std::get<SetsFile::LoadError>(r), SetsFile::LoadError::stub(path()));
    EXPECT_EQ(std::get<SetsFile::LoadError>(r).description(), kStubText);
}

TEST_F(SetsFileTest, MissingFileIsEmptySettingsAndCreatesNothing)
{
    const QString inside = m_dir.filePath(QStringLiteral("sub/calendar-sets.json"));
    const SetsFile::LoadResult r = SetsFile::load(inside);
    ASSERT_TRUE(std::holds_alternative<AppSettings>(r));
    EXPECT_EQ(std::get<AppSettings>(r), AppSettings());
    // Loading must leave no trace, so even the parent folder is still absent afterwards.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("sub"))));
}

TEST_F(SetsFileTest, SaveCreatesMissingFolders)
{
    const QString deep = m_dir.filePath(QStringLiteral("a/b/calendar-sets.json"));
    SetsFile::save(AppSettings(), deep);
    EXPECT_EQ(readText(deep), golden("empty.json"));
}

TEST_F(SetsFileTest, ProblemFilesAreNeverWrittenOver)
{
    // One file for each kind of refusal: no bytes at all, JSON with a set that does not read,
    // bytes that are no JSON, and a version newer than 6.
    const QByteArray problems[] = {QByteArray(),
                                   QByteArray("{\"version\":6,\"sets\":[{\"name\":1}]}"),
                                   QByteArray("\xff\xfe not json"),
                                   QByteArray("{\"version\":9,\"sets\":[]}")};
    for (const QByteArray& bytes : problems) {
        writeAll(path(), bytes);
        const FileState before = FileState::of(path());
        // The check has to come before the file is opened for writing. Truncating it first and
        // failing afterwards would already have lost the user's data.
        EXPECT_THROW(SetsFile::save(fullSettings(), path()), SetsFile::SaveError) << bytes.constData();
        EXPECT_TRUE(FileState::of(path()) == before) << bytes.constData();
        EXPECT_TRUE(std::holds_alternative<SetsFile::LoadError>(SetsFile::load(path())));
    }

    // A folder where the file should be cannot be read or replaced.
    const QString folder = path(QStringLiteral("folder.json"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(std::holds_alternative<SetsFile::LoadError>(SetsFile::load(folder)));
    EXPECT_THROW(SetsFile::save(AppSettings(), folder), SetsFile::SaveError);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(SetsFileTest, PathsThatAreNoReadableFileAreRefusedWithTheirReason)
{
    // A loop of links once read as a first start and was then replaced by fresh settings; a pipe would block the
    // read. Each is refused by name and left as it is.
    const QString loop = path(QStringLiteral("loop.json"));
    ASSERT_TRUE(QFile::link(loop, loop));
    const QString fifo = path(QStringLiteral("fifo.json"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A good file lies beside the special ones, and its bytes are compared at the end to show that
    // no refused save reached it.
    writeAll(path(), "{\"version\":6,\"sets\":[]}");
    // /dev/null reads as empty without blocking, so only its file type sets it apart from a
    // zero-byte file. The reasons are matched as part of the detail text, which must also name the
    // path.
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {loop, "symbolic links"},
        {fifo, "not a regular file"},
        {QStringLiteral("/dev/null"), "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const SetsFile::LoadResult r = SetsFile::load(c.path);
        ASSERT_TRUE(std::holds_alternative<SetsFile::LoadError>(r));
        const SetsFile::LoadError& error = std::get<SetsFile::LoadError>(r);
        EXPECT_EQ(error.kind(), SetsFile::LoadError::Kind::Broken);
        EXPECT_TRUE(error.detail().contains(c.path));
        EXPECT_TRUE(error.detail().contains(QLatin1String(c.reason))) << error.detail().toStdString();
        EXPECT_THROW(SetsFile::save(fullSettings(), c.path), SetsFile::SaveError);
    }
    EXPECT_TRUE(QFileInfo(loop).isSymLink());
    EXPECT_EQ(QFileInfo(fifo).isFile(), false);
    EXPECT_EQ(readAll(path()), QByteArray("{\"version\":6,\"sets\":[]}"));
}

TEST_F(SetsFileTest, GoodFileIsReplacedAtomically)
{
    SetsFile::save(AppSettings(), path());
    SetsFile::save(fullSettings(), path());
    EXPECT_EQ(readText(path()), golden("full.json"));
    // The listing covers the whole folder after both a first save and a replacement, so a working
    // file left by either would appear as a second entry.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("calendar-sets.json")})
        << "no temporary file is left behind";
}

TEST(SetsFileLocation, OverrideAutomationAndDefault)
{
    EXPECT_EQ(SetsFile::defaultPath(
                  RunOptions::fromEnvironment({{QStringLiteral("PLENNA_SETS_PATH"), QStringLiteral("/x/y.json")}})),
              QStringLiteral("/x/y.json"));
    // An override that is present but empty still beats the automation setting, so the result is
    // an empty path and not a temporary folder.
    EXPECT_EQ(SetsFile::defaultPath(
                  RunOptions::fromEnvironment({{QStringLiteral("PLENNA_SETS_PATH"), QString()},
                                               {QStringLiteral("PLENNA_SNAPSHOT"), QStringLiteral("/tmp/a.png")}})),
              QString())
        << "an empty override is taken as it is";

    const QString normal = SetsFile::defaultPath(RunOptions::fromEnvironment({}));
    EXPECT_TRUE(normal.endsWith(QStringLiteral("/calendar-sets.json")));

    // Being present is enough for PLENNA_SNAPSHOT to select automation; its value may be empty.
    const QString automation =
        SetsFile::defaultPath(RunOptions::fromEnvironment({{QStringLiteral("PLENNA_SNAPSHOT"), QString()}}));
    EXPECT_NE(automation, normal);
    EXPECT_TRUE(automation.startsWith(QDir::tempPath()));
    EXPECT_TRUE(automation.endsWith(QStringLiteral("/calendar-sets.json")));
    EXPECT_TRUE(QFileInfo(QFileInfo(automation).absolutePath()).isDir()) << "a fresh folder of this process";
    // Another value of the variable gives the same path, because the folder is made once and then
    // kept for the life of the process.
    EXPECT_EQ(
        SetsFile::defaultPath(RunOptions::fromEnvironment({{QStringLiteral("PLENNA_SNAPSHOT"), QStringLiteral("1")}})),
        automation);
}

TEST(SetsFileLocation, AutomationNeverFallsBackToAFixedNameInTheSharedTemporaryFolder)
{
    // The folder is made once per process, so each case runs in a fresh copy of this test program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // TMPDIR naming a file: no folder can be made in it, not even by root. TMPDIR naming nothing: Qt's temporary
    // folder is an empty path.
    for (const bool isFile : {true, false}) {
        // The body runs in a child process, so the changed environment does not reach other tests,
        // and its verdict comes back as the exit code. Both folders are made before TMPDIR is
        // changed, because QTemporaryDir needs a usable one. Code 1 means a path under the
        // unusable TMPDIR, or one too near the root: for /tmp/calendar-sets.json the folder /tmp
        // has a single slash, and fewer than two fails. An empty path is accepted.
        EXPECT_EXIT(
            {
                QTemporaryDir base;
                QTemporaryDir runtime;
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
                const QString unusable = base.filePath(QStringLiteral("tmp"));
                if (isFile)
                    writeAll(unusable, "x");
                qputenv("TMPDIR", QFile::encodeName(unusable));
                const QString path = SetsFile::defaultPath(
                    RunOptions::fromEnvironment({{QStringLiteral("PLENNA_SNAPSHOT"), QString()}}));
                const bool predictable = path.startsWith(unusable);
                const bool atRoot = QFileInfo(path).absolutePath().count(QLatin1Char('/')) < 2;
                std::exit(predictable || (!path.isEmpty() && atRoot) ? 1 : 0);
            },
            ::testing::ExitedWithCode(0),
            "")
            << (isFile ? "file" : "missing");
    }
}

TEST(SetsFileTexts, EnglishTableCarriesTheLoadTexts)
{
    const QList<QTranslator*> en = loadTables(QStringLiteral("en"));
    EXPECT_EQ(translate(en, kStubText),
              QStringLiteral("The sets file is 0 bytes long. It may be damaged, so nothing is saved over it"));
    // The table is searched with the placeholder still in the text. Filling it in first would give
    // a text that the table has no entry for.
    EXPECT_EQ(fillPlaceholders(translate(en, QStringLiteral("セットのファイルを読み込めませんでした: %@")),
                               {QStringLiteral("x")}),
              QStringLiteral("Could not read the sets file: x"));
    // The translators are handed over as plain pointers and are released here.
    qDeleteAll(en);
}
