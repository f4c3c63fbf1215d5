#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Keys that need no English entry: the product's name, the same in every language, and the period titles that
// are only built when the interface is Japanese (other languages format them with the locale's own patterns).
const QStringList kNoEntryNeeded = {
    QStringLiteral("Plenna"),
    QStringLiteral("%@年%@月%@日（%@）"),
    QStringLiteral("%@月"),
    QStringLiteral("%@年%@月%@日〜%@%@日"),
    QStringLiteral("%@年%@月"),
    QStringLiteral("%@年 %@〜%@月"),
    QStringLiteral("%@年"),
};

struct Key {
    QString text;
    QString where;
    /// The screen an LIn() names; empty for an L().
    QString screen;
};

// The C++ string literal (or adjacent literals) at `pos`, unescaped; none when the source holds something else
// there (a name, an expression), which this test cannot read.
std::optional<QString> literalAt(const QString& source, qsizetype& pos)
{
    QString out;
    bool any = false;
    while (true) {
        while (pos < source.size() && source.at(pos).isSpace())
            ++pos;
        if (pos >= source.size() || source.at(pos) != QLatin1Char('"'))
            break;
        any = true;
        for (++pos; pos < source.size() && source.at(pos) != QLatin1Char('"'); ++pos) {
            QChar c = source.at(pos);
            if (c == QLatin1Char('\\') && pos + 1 < source.size()) {
                c = source.at(++pos);
                if (c == QLatin1Char('n'))
                    c = QLatin1Char('\n');
                else if (c == QLatin1Char('t'))
                    c = QLatin1Char('\t');
            }
            out += c;
        }
        ++pos;
    }
    return any ? std::optional<QString>(out) : std::nullopt;
}

// The tree's root: this suite's data folder is tests/app/data.
QString sourceRoot()
{
    return QDir::cleanPath(QStringLiteral(PLENNA_TEST_DATA "/../../.."));
}

struct Entry {
    QString context;
    QString source;
    QString translation;
    QString file;
};

// Every finished, non-empty translation in the English tables, with the context it sits in ("Plenna" for the
// common wording, a screen's name for its own).
QList<Entry> englishEntries()
{
    QList<Entry> out;
    QDirIterator it(sourceRoot() + QStringLiteral("/i18n"), {QStringLiteral("*_en.ts")}, QDir::Files);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&f);
        QString context;
        QString source;
        while (!xml.atEnd()) {
            if (!xml.readNextStartElement())
                continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
                const QString text = xml.readElementText();
                if (!text.isEmpty() && !unfinished)
                    out.append({context, source, text, QFileInfo(file).fileName()});
            }
        }
    }
    return out;
}

// Every key the sources pass to an L() as a literal (the core's or a module's own, StandardMenus::L), and to an
// LIn() with its screen.
QList<Key> sourceKeys()
{
    const QString root = sourceRoot();
    // L( or LIn("screen", with a literal key; \b keeps out other names that end in L.
    const QRegularExpression marker(QStringLiteral(R"re(\b(?:L\(|LIn\(\s*"([^"]*)",\s*)QStringLiteral\()re"));
    QList<Key> keys;
    QDirIterator it(root + QStringLiteral("/src"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(f.readAll());
        for (auto m = marker.globalMatch(source); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            qsizetype pos = match.capturedEnd();
            const QString line = QString::number(source.left(match.capturedStart()).count(QLatin1Char('\n')) + 1);
            if (const std::optional<QString> text = literalAt(source, pos))
                keys.append({*text, file.mid(root.size() + 1) + QLatin1Char(':') + line, match.captured(1)});
        }
    }
    return keys;
}

} // namespace

TEST(TranslationKeys, EveryKeyInTheSourcesHasAnEnglishEntry)
{
    const QList<Key> keys = sourceKeys();
    ASSERT_GT(keys.size(), 100) << "the sources were found and read";
    QSet<QString> screens;
    for (const Key& key : keys) {
        if (!key.screen.isEmpty())
            screens.insert(key.screen);
    }
    // A screen's key may sit in any context, since it falls back on the common wording; a key of an L() must sit
    // in a context that an L() reads (the common one, or a module's own), never only in a screen's, which only
    // that screen's LIn() reads.
    QSet<QString> english;
    QSet<QString> common;
    for (const Entry& e : englishEntries()) {
        english.insert(e.source);
        if (!screens.contains(e.context))
            common.insert(e.source);
    }
    ASSERT_GT(english.size(), 100) << "the English tables were found and read";
    QStringList missing;
    for (const Key& key : keys) {
        if (!kNoEntryNeeded.contains(key.text) && !(key.screen.isEmpty() ? common : english).contains(key.text))
            missing << key.where + QStringLiteral(": ") + key.text;
    }
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << "no English entry in i18n/*_en.ts for:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

// Every table is loaded at once and the first that holds a key answers, so one key entered twice in one context
// with two wordings shows whichever table happens to load first. A screen that words a key its own way gives it
// its own context (LIn).
TEST(TranslationKeys, NoKeyHasTwoWordingsInOneContext)
{
    QHash<QString, Entry> seen;
    QStringList clashes;
    for (const Entry& e : englishEntries()) {
        const QString id = e.context + QLatin1Char('/') + e.source;
        const auto it = seen.constFind(id);
        if (it == seen.cend())
            seen.insert(id, e);
        else if (it->translation != e.translation)
            clashes << QStringLiteral("%1 in %2: \"%3\" (%4) and \"%5\" (%6)")
                           .arg(e.source, e.context, it->translation, it->file, e.translation, e.file);
    }
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QLatin1Char('\n')).toStdString();
}
