/*
 * Checks the reading of calendar sets from another application's property list and their matching
 * to the calendars on this computer. FantasticalImport::parse works on bytes and readSets on a
 * path; both return the sets together with an optional error. The match function then looks for
 * each calendar of a set by its EventKit id, next by its title, and lets the colour decide between
 * several of one title. It returns the calendars found and a text for each name it could not
 * settle. The helpers build the input as XML or in the binary encoding, partly in shapes that must
 * be refused.
 */
#include "settings/import/FantasticalImport.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <plist/plist.h>
#include <sys/stat.h>

namespace {

using FI = FantasticalImport;

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// The other application's preferences in their XML form.
const char* const kExample = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>EventKitMatchedCalendars-V2</key><dict><key>a</key><array>
  <dict><key>Fantastical</key><string>F-1</string><key>EventKit</key><string>EK-1</string></dict></array></dict>
 <key>CalendarSets</key><array>
  <dict><key>identifier</key><string>S1</string><key>name</key><string>  仕事 </string><key>calendars</key><dict>
    <key>F-1</key><dict><key>fallbackIdentifier</key><dict><key>string</key><string>Work</string><key>color</key><string>#1E90FF</string></dict></dict>
    <key>F-2</key><dict><key>fallbackIdentifier</key><dict><key>string</key><string>家族</string><key>color</key><string>#FE0202</string></dict></dict>
    <key>F-3</key><dict><key>fallbackIdentifier</key><dict><key>string</key><string>祝日</string><key>supportsEvents</key><false/></dict></dict>
    <key>F-4</key><dict><key>fallbackIdentifier</key><dict><key>string</key><string>Gym</string></dict></dict></dict></dict>
  <dict><key>name</key><string>   </string></dict>
  <dict><key>name</key><string>Private</string><key>calendars</key><dict>
    <key>F-6</key><dict><key>fallbackIdentifier</key><dict><key>string</key><string>家族</string></dict></dict></dict></dict>
 </array></dict></plist>)";

// Lets a unique_ptr own a property list tree. The library's plist_t is itself a pointer to void,
// hence the void pointer and the cast.
struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};

// The same property list in the binary encoding, written by the library.
QByteArray binaryOf(const QByteArray& xml)
{
    plist_t raw = nullptr;
    plist_from_xml(xml.constData(), static_cast<uint32_t>(xml.size()), &raw);
    // From here the tree is freed on return. The binary buffer is a separate allocation of the
    // library and has its own release call below.
    const std::unique_ptr<void, PlistFree> root(raw);
    EXPECT_TRUE(raw);
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(raw, &bin, &length);
    // The bytes are copied, so the library's buffer can be released right after.
    QByteArray out(bin, static_cast<qsizetype>(length));
    plist_to_bin_free(bin);
    return out;
}

// The body goes in as it is, so it must be well-formed XML with a single root value.
QByteArray wrap(const char* body)
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0">)") + body + "</plist>";
}

// A binary property list of arrays only: object i holds the objects arrays[i] names; object 0 is the root.
QByteArray arraysPlist(const QList<QList<quint32>>& arrays)
{
    QByteArray out("bplist00");
    // Writes the highest byte first, as the binary format wants its numbers: 258 in four bytes
    // becomes 0, 0, 1, 2.
    const auto put = [&out](quint64 value, int size) {
        for (int i = size - 1; i >= 0; --i)
            out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    QList<quint32> offsets;
    for (const QList<quint32>& refs : arrays) {
        // The position is noted before the object is written, because the offset table after the
        // objects lists where each one starts.
        offsets.append(static_cast<quint32>(out.size()));
        // The high half of this byte marks an array and the low half holds its length. The value
        // 15 there announces a separate length, so an array given to this helper may have at most
        // 14 entries.
        out.append(static_cast<char>(0xA0 | refs.size()));
        for (const quint32 ref : refs)
            put(ref, 4);
    }
    const quint64 table = static_cast<quint64>(out.size());
    for (const quint32 offset : std::as_const(offsets))
        put(offset, 4);
    // The trailer has to be exactly 32 bytes: six zero bytes here, two single-byte widths and
    // three numbers of eight bytes.
    out.append(QByteArray(6, '\0'));
    // The widths of an offset and of a reference. Both are 4 and must stay equal to the sizes
    // given to put above.
    put(4, 1);
    put(4, 1);
    put(static_cast<quint64>(arrays.size()), 8);
    // The index of the root object, which makes the first list passed in the outermost array.
    put(0, 8);
    put(table, 8);
    return out;
}

CalInfo cal(const char* id, const char* source, const char* title, Color color)
{
    return CalInfo{QString::fromUtf8(id), {u(source), u(title)}, color, true};
}

// The title "仕事用" differs from the name "Work" in the example, so only the id EK-1 can link the
// two. "家族" exists in two sources, so its title alone does not settle which one is meant.
QList<CalInfo> here()
{
    return {cal("EK-1", "iCloud", "仕事用", *Color::fromHex(QStringLiteral("#1E90FF"))),
            cal("g1", "Google", "家族", *Color::fromHex(QStringLiteral("#FF0000"))),
            cal("i2", "iCloud", "家族", *Color::fromHex(QStringLiteral("#00AA00")))};
}

QStringList names(const FI::SourceSet& set)
{
    QStringList out;
    for (const FI::SourceCalendar& c : set.calendars)
        out << c.name;
    return out;
}

} // namespace

TEST(FantasticalImport, ReadsAndMatchesTheExampleInBothEncodings)
{
    const QByteArray xml(kExample);
    for (const QByteArray& bytes : {xml, binaryOf(xml)}) {
        const FI::ReadResult read = FI::parse(bytes);
        // The text after the assertion is evaluated only when it fails, so the error is not
        // touched when there is none.
        ASSERT_FALSE(read.error) << read.error->description().toStdString();
        ASSERT_EQ(read.sets.size(), 2) << "the nameless set is passed over";
        const FI::SourceSet& work = read.sets.at(0);
        EXPECT_EQ(work.id, QStringLiteral("S1"));
        EXPECT_EQ(work.name, u("仕事"));
        // Calendars come out sorted by name, not in file order. "祝日" is gone because its entry
        // says that it does not support events.
        EXPECT_EQ(names(work), (QStringList{QStringLiteral("Gym"), QStringLiteral("Work"), u("家族")}));
        EXPECT_EQ(work.calendars.at(1).eventKitID, QStringLiteral("EK-1"));
        EXPECT_EQ(work.calendars.at(1).colorHex, QStringLiteral("#1E90FF"));
        // This set has no identifier, so its index counted from zero is used. The nameless set
        // before it is dropped but still counts, which gives 2 and not 1.
        EXPECT_EQ(read.sets.at(1).id, QStringLiteral("2")) << "its position in the list";
        EXPECT_EQ(read.sets.at(1).name, QStringLiteral("Private"));

        const FI::Match m = FI::match(work, here());
        // "Work" is found by its id under another title. "家族" has two candidates, and its #FE0202
        // is close to the #FF0000 of the Google calendar and far from the #00AA00 of the iCloud
        // one.
        EXPECT_EQ(m.refs,
                  (QList<CalendarRef>{{QStringLiteral("iCloud"), u("仕事用")}, {QStringLiteral("Google"), u("家族")}}));
        EXPECT_EQ(m.missing, QStringList{u("Gym（見つからない）")});
        const FI::Match p = FI::match(read.sets.at(1), here());
        EXPECT_TRUE(p.refs.isEmpty());
        // Here "家族" comes without a colour, so nothing can choose between the two candidates, and
        // the text gives their number.
        EXPECT_EQ(p.missing, QStringList{u("家族（2つある）")});
    }
}

TEST(FantasticalImport, ReadErrorsGiveTheirTexts)
{
    QTemporaryDir dir;
    // The file closes when f goes out of scope, so its content is written out before the returned
    // path is read.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QString noSets = u("Fantastical にカレンダーセットがありません");
    const QString broken = u("Fantastical の設定を読み込めませんでした: 形式が正しくありません");
    // A missing file, an empty list and a list of the wrong type all mean that there are no sets.
    // Content that is no property list, or whose root is no dictionary, counts as broken.
    const struct {
        QString path;
        QString text;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.plist")), noSets},
        {write(QStringLiteral("text.plist"), "just words"), broken},
        {write(QStringLiteral("empty.plist"), ""), broken},
        {write(QStringLiteral("array.plist"), wrap("<array><string>x</string></array>")), broken},
        {write(QStringLiteral("nosets.plist"), wrap("<dict><key>CalendarSets</key><array/></dict>")), noSets},
        {write(QStringLiteral("mistyped.plist"), wrap("<dict><key>CalendarSets</key><string>x</string></dict>")),
         noSets},
    };
    for (const auto& c : cases) {
        const FI::ReadResult r = FI::readSets(c.path);
        ASSERT_TRUE(r.error) << c.path.toStdString();
        EXPECT_EQ(r.error->description(), c.text) << c.path.toStdString();
        EXPECT_TRUE(r.sets.isEmpty());
    }
    const FI::ReadResult nameless =
        FI::readSets(write(QStringLiteral("nameless.plist"),
                           wrap("<dict><key>CalendarSets</key><array><dict><key>name</key><string> </string></dict>"
                                "<dict/></array></dict>")));
    EXPECT_FALSE(nameless.error) << "sets that all lack names are no error";
    EXPECT_TRUE(nameless.sets.isEmpty());

    // A refusal by the system (injected: the tests run as root) and any other failure.
    EXPECT_EQ(FI::readError(EACCES, QStringLiteral("x")).description(),
              u("Fantastical のデータへのアクセスが許可されていません"));
    // EPERM is treated as a refusal just like EACCES. Any other code, such as EIO below, gives the
    // general text with the passed message at its end.
    EXPECT_EQ(FI::readError(EPERM, QStringLiteral("x")).kind(), FI::ReadError::Kind::Denied);
    EXPECT_EQ(FI::readError(EIO, QStringLiteral("I/O")).description(),
              u("Fantastical の設定を読み込めませんでした: I/O"));
    // A folder exists but cannot be read as a file, so it is broken and not the same as a missing
    // file.
    const FI::ReadResult folder = FI::readSets(dir.path());
    ASSERT_TRUE(folder.error);
    EXPECT_EQ(folder.error->kind(), FI::ReadError::Kind::Broken);
}

TEST(FantasticalImport, AnOversizedFileIsRefusedUnread)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("big.plist")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte over is the smallest size that must be refused. Setting the length gives a file of
    // that size without building its content in memory.
    ASSERT_TRUE(f.resize(FI::kMaxBytes + 1));
    f.close();
    const FI::ReadResult r = FI::readSets(f.fileName());
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->description(),
              u("Fantastical の設定を読み込めませんでした: ファイルが大きすぎます（32 MiB まで）"));
}

TEST(FantasticalImport, SetsAndCalendarsPassedOver)
{
    // The first name is a single full-width space and counts as blank; the second is a number.
    // Both sets are dropped, and the third keeps its index 2 as id. Of its seven calendars, b goes
    // for its empty title, f for having no fallbackIdentifier and g for not being a dictionary,
    // which leaves four.
    const FI::ReadResult r = FI::parse(wrap(R"(<dict><key>CalendarSets</key><array>
      <dict><key>name</key><string>　</string></dict>
      <dict><key>name</key><integer>3</integer></dict>
      <dict><key>name</key><string>Third</string><key>calendars</key><dict>
        <key>a</key><dict><key>fallbackIdentifier</key><dict><key>string</key><string> </string></dict></dict>
        <key>b</key><dict><key>fallbackIdentifier</key><dict><key>string</key><string></string></dict></dict>
        <key>c</key><dict><key>fallbackIdentifier</key><dict><key>string</key><string>kept</string><key>supportsEvents</key><true/></dict></dict>
        <key>d</key><dict><key>fallbackIdentifier</key><dict><key>string</key><string>file 10</string><key>color</key><integer>1</integer></dict></dict>
        <key>e</key><dict><key>fallbackIdentifier</key><dict><key>string</key><string>File 9</string></dict></dict>
        <key>f</key><dict><key>string</key><string>no description</string></dict>
        <key>g</key><string>not a dictionary</string>
      </dict></dict></array></dict>)"));
    ASSERT_FALSE(r.error);
    ASSERT_EQ(r.sets.size(), 1);
    EXPECT_EQ(r.sets.first().id, QStringLiteral("2"));
    // A title of one space is read; digits compare by value, case aside.
    EXPECT_EQ(names(r.sets.first()),
              (QStringList{
                  QStringLiteral(" "), QStringLiteral("File 9"), QStringLiteral("file 10"), QStringLiteral("kept")}));
    // This is "file 10", whose colour is a number. A colour of the wrong type is ignored, and the
    // calendar stays.
    EXPECT_EQ(r.sets.first().calendars.at(2).colorHex, std::nullopt);
}

TEST(FantasticalImport, EqualNamesComeOutInKeyOrderOnEveryRun)
{
    // Puts two calendar entries into one set in the given order, so that the same content can be
    // read in both orders.
    const auto read = [](const char* first, const char* second) {
        const QByteArray body = QByteArray("<dict><key>CalendarSets</key><array><dict><key>name</key><string>S</string>"
                                           "<key>calendars</key><dict>") +
                                first + second + "</dict></dict></array></dict>";
        const FI::ReadResult r = FI::parse(wrap(body.constData()));
        EXPECT_FALSE(r.error);
        // With value(), a result without sets gives an empty list here, and the comparisons below
        // fail instead of an index out of range.
        return r.sets.value(0).calendars;
    };
    const char* a = "<key>k1</key><dict><key>fallbackIdentifier</key><dict><key>string</key><string>Same</string>"
                    "<key>color</key><string>#000001</string></dict></dict>";
    const char* b = "<key>k2</key><dict><key>fallbackIdentifier</key><dict><key>string</key><string>Same</string>"
                    "<key>color</key><string>#000002</string></dict></dict>";
    const auto one = read(a, b);
    // Both calendars are named "Same", so sorting by name leaves a tie. The key breaks it: k1
    // comes first whichever entry the file lists first.
    EXPECT_EQ(one, read(b, a));
    ASSERT_EQ(one.size(), 2);
    EXPECT_EQ(one.first().colorHex, QStringLiteral("#000001"));
}

TEST(FantasticalImport, MatchingFallsBackToTitlesAndKeepsEachCalendarOnce)
{
    // "が" written as か + the combining voiced mark is the same title.
    const QString decomposed = QString::fromUtf8("\xE3\x81\x8B\xE3\x82\x99\xE3\x81\x8F\xE3\x81\x93\xE3\x81\x86");
    // The id "gone-id" is unknown here, so the first entry is matched by title. The second entry
    // finds the same calendar, which is kept once. The third matches although its text is composed
    // differently, and "work" does not match "Work".
    FI::SourceSet set{QStringLiteral("s"),
                      QStringLiteral("S"),
                      {{u("仕事用"), std::nullopt, QStringLiteral("gone-id")},
                       {u("仕事用"), std::nullopt, std::nullopt},
                       {decomposed, std::nullopt, std::nullopt},
                       {QStringLiteral("work"), std::nullopt, std::nullopt}}};
    QList<CalInfo> cals = here();
    cals << cal("sc", "Local", "がくこう", Color::rgb(0, 0, 0)) << cal("w", "Local", "Work", Color::rgb(0, 0, 0));
    const FI::Match m = FI::match(set, cals);
    EXPECT_EQ(m.refs,
              (QList<CalendarRef>{{QStringLiteral("iCloud"), u("仕事用")}, {QStringLiteral("Local"), u("がくこう")}}));
    EXPECT_EQ(m.missing, QStringList{u("work（見つからない）")}) << "case counts";
}

TEST(FantasticalImport, ColourTextsAndDistances)
{
    const struct {
        const char* text;
        std::optional<std::array<double, 3>> rgb;
    } texts[] = {
        {"#1E90FF", std::array<double, 3>{30 / 255.0, 144 / 255.0, 255 / 255.0}},
        {" 1e90ff00\t", std::array<double, 3>{30 / 255.0, 144 / 255.0, 255 / 255.0}},
        {"#FFF", std::nullopt},
        {"GG0000", std::nullopt},
        {"##1E90FF", std::nullopt},
        {"", std::nullopt},
    };
    // The second text shows what is allowed: spaces around it, no #, small letters, and two more
    // digits that are ignored. 1E is 30 and 90 is 144, each divided by 255. Three digits, other
    // letters, a second # or no text give no colour.
    for (const auto& t : texts)
        EXPECT_EQ(FI::rgb(QString::fromUtf8(t.text)), t.rgb) << t.text;

    // Candidates at distances 0.05 and 0.10, then 0.05 and 0.15, from pure black.
    const auto at = [](const char* id, double d) { return cal(id, id, "家族", Color::rgb(d, 0, 0)); };
    // The nearest candidate must be ahead of the next by a clear margin. A lead of 0.05 is not
    // enough and gives no choice; the lead of 0.10 in the next line is.
    EXPECT_EQ(FI::closestByColor({at("a", 0.05), at("b", 0.10)}, QStringLiteral("#000000")), std::nullopt);
    EXPECT_EQ(FI::closestByColor({at("a", 0.05), at("b", 0.15)}, QStringLiteral("#000000"))->id, QStringLiteral("a"));
    // Without a colour to compare with there is no choice, even from a single candidate.
    EXPECT_EQ(FI::closestByColor({at("a", 0.05)}, std::nullopt), std::nullopt);
    CalInfo outside = at("c", 0.0);
    // A colour that cannot be converted is left out of the comparison, even though its numbers
    // here equal the wanted black.
    outside.color.convertible = false;
    EXPECT_EQ(FI::closestByColor({outside}, QStringLiteral("#000000")), std::nullopt);
    // The same undecided pair, now through match, ends up in the missing list with the number of
    // candidates.
    FI::SourceSet set{QStringLiteral("s"), QStringLiteral("S"), {{u("家族"), QStringLiteral("#000000"), std::nullopt}}};
    EXPECT_EQ(FI::match(set, {at("a", 0.05), at("b", 0.10)}).missing, QStringList{u("家族（2つある）")});
}

// Hostile files give the broken-file text: never a crash from deep nesting, never memory filled by a binary
// list that names one object many times, never a wait on a pipe.
TEST(FantasticalImport, HostileFilesAreRefusedSafely)
{
    const QString broken = u("Fantastical の設定を読み込めませんでした: 形式が正しくありません");
    constexpr int kDeep = 300'000;
    QByteArray deepXml = "<dict><key>CalendarSets</key>";
    // One array inside another, 300,000 deep, as XML. A reader that calls itself once per level
    // would run out of stack.
    deepXml += QByteArray("<array>").repeated(kDeep) + QByteArray("</array>").repeated(kDeep) + "</dict>";
    QList<QList<quint32>> chain;
    // The same depth in the binary encoding: each object holds only the next one. The empty array
    // added after the loop ends the chain, so every reference points to an object that exists.
    for (quint32 i = 1; i < kDeep; ++i)
        chain.append(QList<quint32>{i});
    chain.append(QList<quint32>{});
    // Fourteen references to the next level, eight levels: 14^8 values from a few hundred bytes.
    QList<QList<quint32>> fan;
    // Every entry of a level names the same object of the next level. Nine objects make a file of
    // 533 bytes, but a reader that expands each reference would build over a billion values.
    for (quint32 level = 1; level <= 8; ++level)
        fan.append(QList<quint32>(14, level));
    fan.append(QList<quint32>{});
    // Two arrays that contain each other, so following the references never comes to an end.
    const QByteArray loop = arraysPlist({{1}, {0}});
    for (const QByteArray& bytes : {wrap(deepXml.constData()), arraysPlist(chain), arraysPlist(fan), loop}) {
        const FI::ReadResult r = FI::parse(bytes);
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->description(), broken);
    }
    EXPECT_TRUE(FI::parse(wrap("<dict><key>CalendarSets</key><array><dict/></array></dict>")).sets.isEmpty())
        << "a shallow list is read";

    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.plist"));
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = dir.filePath(QStringLiteral("device.plist"));
    // The link leads to a device that supplies zeros without end and has no useful size, so a
    // check of the file size alone would not stop the reading.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    for (const QString& path : {pipe, device}) {
        const FI::ReadResult r = FI::readSets(path);
        ASSERT_TRUE(r.error) << path.toStdString();
        EXPECT_EQ(r.error->kind(), FI::ReadError::Kind::Broken) << path.toStdString();
    }
}
