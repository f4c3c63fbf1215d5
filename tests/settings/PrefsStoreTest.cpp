/*
 * Checks how preferences are kept on disk and read back, from the raw key-value store up to the
 * typed settings and hidden events built on it. The store tests write through one JsonPrefsStore
 * and read the file, or open a second store on the same path, so that a value is seen to have
 * passed through disk. The LocalPrefs and HiddenStore tests hand one store to save and load and
 * look at the raw values in between. Values that do not read must fall back to a default without
 * the stored data being lost.
 */
#include "settings/AppDefaults.h"
#include "settings/HiddenStore.h"
#include "settings/JsonPrefsStore.h"
#include "settings/LocalPrefs.h"
#include "settings/PrefKeys.h"
#include "settings/SetsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Replaces the whole content of the file. ASSERT_TRUE leaves just this helper, so after a failed
// open the calling test runs on with its failure already recorded.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives a marker text instead of empty bytes, so a comparison can
// tell a missing file from an empty one.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

TEST(JsonPrefsStore, ValueKindsSurviveAReopen)
{
    QTemporaryDir dir;
    // The folder p does not exist yet, so the store has to create it before its first write can
    // land.
    const QString path = dir.filePath(QStringLiteral("p/prefs.json"));
    {
        // The inner block destroys this store before the second one opens, so what the second one
        // reads can come from the file alone.
        JsonPrefsStore store(path);
        store.setValue(QStringLiteral("b"), true);
        store.setValue(QStringLiteral("n"), 10);
        store.setValue(QStringLiteral("d"), 1.25);
        // The text "10" sits beside the number 10 to show that a reopen does not turn one kind
        // into the other.
        store.setValue(QStringLiteral("s"), QStringLiteral("10"));
        store.setValue(QStringLiteral("o"), QJsonObject{{QStringLiteral("k"), 2.5}});
        store.setValue(QStringLiteral("gone"), 1);
        store.remove(QStringLiteral("gone"));
    }
    JsonPrefsStore again(path);
    EXPECT_TRUE(again.value(QStringLiteral("b")).isBool());
    EXPECT_EQ(again.value(QStringLiteral("n")).toInt(), 10);
    EXPECT_EQ(again.value(QStringLiteral("d")).toDouble(), 1.25);
    EXPECT_TRUE(again.value(QStringLiteral("s")).isString());
    EXPECT_EQ(again.value(QStringLiteral("o")).toObject().value(QStringLiteral("k")).toDouble(), 2.5);
    EXPECT_FALSE(again.contains(QStringLiteral("gone")));
}

TEST(JsonPrefsStore, AFileThatDoesNotReadIsKeptAsideBeforeANewOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    // Three ways to fail: an object cut off before its closing brace, valid JSON whose top level
    // is a list, and bytes that are not UTF-8.
    const QByteArray damaged[] = {"{\"theme\": \"dark\"", "[1, 2]", "\xff\xfe"};
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.toStdString());
        // Each round starts without the files of the round before. A leftover .damaged-2 would
        // take the name this round expects to be free.
        QFile::remove(path);
        QFile::remove(path + QStringLiteral(".damaged"));
        QFile::remove(path + QStringLiteral(".damaged-2"));
        // With .damaged already taken, the store has to pick the next free name, .damaged-2, and
        // leave the earlier copy as it was.
        writeFile(path + QStringLiteral(".damaged"), "an earlier one");
        writeFile(path, bytes);
        JsonPrefsStore store(path);
        EXPECT_FALSE(store.contains(QStringLiteral("theme")));
        EXPECT_EQ(readFile(path), bytes) << "nothing is moved until something is written";
        // The first write is what moves the damaged file aside. Until then the store behaves as
        // empty and the bytes on disk stay put.
        store.setValue(QStringLiteral("theme"), QStringLiteral("light"));
        EXPECT_EQ(readFile(path + QStringLiteral(".damaged-2")), bytes);
        EXPECT_EQ(readFile(path + QStringLiteral(".damaged")), QByteArray("an earlier one"));
        EXPECT_EQ(JsonPrefsStore(path).string(QStringLiteral("theme")), QStringLiteral("light"));
    }
}

TEST(JsonPrefsStore, WhatIsNoFileAtThePathIsLeftAlone)
{
    // A pipe once held the app at start-up, waiting for a writer; a folder or a loop of links was written over.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.json"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString loop = dir.filePath(QStringLiteral("loop.json"));
    // A link that points to itself cannot be resolved, so QFileInfo::exists reports false for it
    // just as for a missing file. The store has to tell the two apart.
    ASSERT_TRUE(QFile::link(loop, loop));
    const QString folder = dir.filePath(QStringLiteral("folder.json"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {fifo, loop, folder}) {
        SCOPED_TRACE(path.toStdString());
        JsonPrefsStore store(path);
        store.setValue(QStringLiteral("k"), 1);
        EXPECT_EQ(store.integer(QStringLiteral("k")), 1) << "kept in memory";
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".damaged")));
    }
    // If the store had put a new file in place of one of these, the pipe would now be a regular
    // file, the link would no longer be a link, or the folder would be gone.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    EXPECT_TRUE(QFileInfo(loop).isSymLink());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(PrefsStore, TypedReadings)
{
    struct Case {
        QJsonValue stored;
        qint64 integer;
        bool boolean;
    };
    // Fractions are cut toward zero, so 10.9 reads as 10 and -3.5 as -3. Text gives the integer it
    // starts with, after blanks: "12abc" is 12. The boolean of a text is not simply its integer
    // compared with zero, since "YES" and "true" read as 0 yet count as true. A list gives 0 and
    // false, like a value that is absent.
    const Case cases[] = {
        {QJsonValue(QJsonValue::Undefined), 0, false},
        {10, 10, true},
        {10.9, 10, true},
        {-3.5, -3, true},
        {0, 0, false},
        {true, 1, true},
        {false, 0, false},
        {QStringLiteral("12abc"), 12, true},
        {QStringLiteral(" -4"), -4, true},
        {QStringLiteral("0"), 0, false},
        {QStringLiteral("YES"), 0, true},
        {QStringLiteral("true"), 0, true},
        {QStringLiteral("no"), 0, false},
        {QStringLiteral("007"), 7, true},
        {QJsonArray{1}, 0, false},
    };
    JsonPrefsStore store{QString()};
    for (const Case& c : cases) {
        // All cases share one key, so each write also has to replace a value of another kind.
        store.setValue(QStringLiteral("k"), c.stored);
        EXPECT_EQ(store.integer(QStringLiteral("k")), c.integer)
            << QJsonValue(c.stored).toVariant().toString().toStdString();
        EXPECT_EQ(store.boolean(QStringLiteral("k")), c.boolean)
            << QJsonValue(c.stored).toVariant().toString().toStdString();
    }
}

TEST(AppDefaults, AutomationStoreStartsEmptyAndLeavesTheUsersAlone)
{
    QTemporaryDir config;
    {
        // The store is closed at the end of the block, before its file is read for the later
        // comparison.
        auto user = AppDefaults::open(RunOptions(), config.path());
        user->setValue(PrefKeys::theme, QStringLiteral("dark"));
    }
    // An ASSERT macro returns without a value and so does not compile in a lambda that returns
    // bytes, hence EXPECT_TRUE here.
    const QByteArray userBytes = [&] {
        QFile f(AppDefaults::standardPath(config.path()));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }();
    const RunOptions automation =
        RunOptions::fromEnvironment({{QStringLiteral("PLENNA_SNAPSHOT"), QStringLiteral("/tmp/x.png")}});
    {
        auto run = AppDefaults::open(automation, config.path());
        EXPECT_FALSE(run->contains(PrefKeys::theme)) << "the user's values are not seen";
        run->setValue(PrefKeys::textSize, QStringLiteral("large"));
    }
    // The second automation run gets the same configuration folder as the first and still must not
    // see the text size saved a moment ago.
    auto next = AppDefaults::open(automation, config.path());
    EXPECT_FALSE(next->contains(PrefKeys::textSize)) << "an earlier run's values are gone";

    QFile f(AppDefaults::standardPath(config.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), userBytes);
    // The run's file lives in its own temporary folder, beside its settings file, never in the user's folder
    // where parallel runs once emptied each other's preferences.
    const QString runFile = AppDefaults::automationPath();
    ASSERT_FALSE(runFile.isEmpty());
    EXPECT_EQ(QFileInfo(runFile).absolutePath(), QFileInfo(SetsFile::defaultPath(automation)).absolutePath());
    EXPECT_FALSE(runFile.startsWith(config.path()));
    EXPECT_EQ(QDir(QFileInfo(AppDefaults::standardPath(config.path())).absolutePath()).entryList(QDir::Files),
              QStringList{QStringLiteral("preferences.json")});
}

TEST(LocalPrefs, DefaultsAndStoredForms)
{
    JsonPrefsStore store{QString()};
    // A missing menuBarItem has to load as true, while a plain boolean reading of an absent key
    // gives false. The load must therefore treat absent and false differently.
    EXPECT_EQ(LocalPrefs::load(store), LocalPrefs());
    EXPECT_TRUE(LocalPrefs::load(store).menuBarItem);

    LocalPrefs p;
    p.textSize = LocalPrefs::TextSize::XLarge;
    p.theme = LocalPrefs::Theme::Dark;
    p.visibleHours = 10;
    p.menuBarItem = false;
    p.hotKey = HotKeyChoice::CtrlOptC;
    p.save(store);
    EXPECT_EQ(store.value(PrefKeys::hotKey).toString(), QStringLiteral("ctrlOptC"));
    EXPECT_EQ(LocalPrefs::load(store), p);

    p.visibleHours.reset();
    p.save(store);
    // No limit on the hours is stored as 0. The fallback -1 would show up if the key were missing,
    // so this proves that a 0 was really written.
    EXPECT_EQ(store.value(PrefKeys::visibleHours).toInt(-1), 0);
    EXPECT_FALSE(LocalPrefs::load(store).visibleHours.has_value());

    store.remove(PrefKeys::menuBarItem);
    EXPECT_TRUE(LocalPrefs::load(store).menuBarItem);

    // Each field that holds an unknown name, a wrong kind or a negative number falls back by
    // itself, and the load as a whole still succeeds.
    store.setValue(PrefKeys::textSize, QStringLiteral("huge"));
    store.setValue(PrefKeys::theme, 3);
    store.setValue(PrefKeys::hotKey, QStringLiteral("ctrlAltSpace"));
    store.setValue(PrefKeys::visibleHours, -2);
    const LocalPrefs odd = LocalPrefs::load(store);
    EXPECT_EQ(odd.textSize, LocalPrefs::TextSize::Standard);
    EXPECT_EQ(odd.theme, LocalPrefs::Theme::Auto);
    EXPECT_EQ(odd.hotKey, HotKeyChoice::None);
    EXPECT_FALSE(odd.visibleHours.has_value());

    EXPECT_EQ(LocalPrefs::scale(LocalPrefs::TextSize::Large), 1.1);
    EXPECT_EQ(LocalPrefs::label(LocalPrefs::TextSize::XLarge), QStringLiteral("特大"));
    EXPECT_EQ(LocalPrefs::label(LocalPrefs::Theme::Light), QStringLiteral("ライト"));
}

TEST(HiddenStore, EntriesExpireSixtyDaysAfterTheirEnd)
{
    JsonPrefsStore store{QString()};
    const Instant now = Instant::fromSecs(1'790'000'000);
    // Sixty days are 60 × 86,400 = 5,184,000 seconds, which puts the bound at 1,784,816,000. An
    // entry exactly on it is kept and one a second older is dropped.
    const double bound = now.secs() - 5'184'000;
    HiddenStore::save({{QStringLiteral("at-bound"), bound},
                       {QStringLiteral("one-second-older"), bound - 1},
                       {QStringLiteral("fraction"), bound + 0.25}},
                      store);
    const QMap<QString, double> loaded = HiddenStore::load(now, store);
    EXPECT_EQ(loaded,
              (QMap<QString, double>{{QStringLiteral("at-bound"), bound}, {QStringLiteral("fraction"), bound + 0.25}}));
    EXPECT_EQ(store.value(PrefKeys::hiddenEvents).toObject().size(), 3) << "loading writes nothing back";
}

TEST(HiddenStore, MalformedValuesLoadEmpty)
{
    JsonPrefsStore store{QString()};
    const Instant now = Instant::fromSecs(1'790'000'000);
    for (const QJsonValue& v :
         {QJsonValue(QJsonValue::Undefined), QJsonValue(QStringLiteral("x")), QJsonValue(QJsonArray{1.0})}) {
        store.setValue(PrefKeys::hiddenEvents, v);
        EXPECT_TRUE(HiddenStore::load(now, store).isEmpty());
    }
}

TEST(HiddenStore, EntriesReadOneByOneAndWhatDidNotReadIsKeptAside)
{
    // One bad entry once dropped every hidden event, and the next save made that for good.
    JsonPrefsStore store{QString()};
    // The good entry, at 1.8e9, lies after this moment, so expiry plays no part and only the entry
    // of the wrong kind drops out.
    const Instant now = Instant::fromSecs(1'790'000'000);
    const QJsonObject stored{{QStringLiteral("a"), 1.8e9}, {QStringLiteral("b"), true}};
    store.setValue(PrefKeys::hiddenEvents, stored);
    const QMap<QString, double> loaded = HiddenStore::load(now, store);
    EXPECT_EQ(loaded, (QMap<QString, double>{{QStringLiteral("a"), 1.8e9}}));
    // Saving finds an entry it cannot read in the old value and copies that whole value, the
    // readable entry included, to hiddenEventsUnread before replacing it.
    HiddenStore::save(loaded, store);
    EXPECT_EQ(store.value(PrefKeys::hiddenEventsUnread), stored);
    // A later save keeps the first copy, and a clean value is never set aside.
    store.setValue(PrefKeys::hiddenEvents, QStringLiteral("x"));
    HiddenStore::save(loaded, store);
    EXPECT_EQ(store.value(PrefKeys::hiddenEventsUnread), stored);
    JsonPrefsStore clean{QString()};
    // The first save meets no stored value and the second meets the one just written; neither is a
    // reason to set a copy aside.
    HiddenStore::save(loaded, clean);
    HiddenStore::save(loaded, clean);
    EXPECT_FALSE(clean.contains(PrefKeys::hiddenEventsUnread));
}

TEST(HiddenStore, HideKeyNamesOneOccurrenceOfASeries)
{
    EventInfo e;
    e.eventID = QStringLiteral("rec");
    // The half second is cut off in the key, so 1000.5 becomes "@1000". The start is added for
    // recurring events alone, because their occurrences share one event ID.
    e.start = Instant::fromSecs(1000.5);
    EXPECT_EQ(HiddenStore::hideKey(e), QStringLiteral("rec"));
    e.isRecurring = true;
    EXPECT_EQ(HiddenStore::hideKey(e), QStringLiteral("rec@1000"));
}
