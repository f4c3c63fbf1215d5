#include <QDirIterator>
#include <QFile>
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

// The sources of every finished, non-empty translation in the English tables, whatever their context (the core's
// L() reads one, modules with an L() of their own read theirs).
QSet<QString> englishEntries()
{
    QSet<QString> out;
    QDirIterator it(sourceRoot() + QStringLiteral("/i18n"), {QStringLiteral("*_en.ts")}, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&f);
        QString source;
        while (!xml.atEnd()) {
            if (!xml.readNextStartElement())
                continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
                if (!xml.readElementText().isEmpty() && !unfinished)
                    out.insert(source);
            }
        }
    }
    return out;
}

// Every key the sources pass to an L() as a literal: the core's or a module's own (StandardMenus::L).
QList<Key> sourceKeys()
{
    const QString root = sourceRoot();
    const QString marker = QStringLiteral("L(QStringLiteral(");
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
        for (qsizetype at = source.indexOf(marker); at >= 0; at = source.indexOf(marker, at + 1)) {
            // Not another name that ends in L.
            if (at > 0 && (source.at(at - 1).isLetterOrNumber() || source.at(at - 1) == QLatin1Char('_')))
                continue;
            qsizetype pos = at + marker.size();
            const QString line = QString::number(source.left(at).count(QLatin1Char('\n')) + 1);
            if (const std::optional<QString> text = literalAt(source, pos))
                keys.append({*text, file.mid(root.size() + 1) + QLatin1Char(':') + line});
        }
    }
    return keys;
}

} // namespace

TEST(TranslationKeys, EveryKeyInTheSourcesHasAnEnglishEntry)
{
    const QSet<QString> english = englishEntries();
    ASSERT_GT(english.size(), 100) << "the English tables were found and read";
    const QList<Key> keys = sourceKeys();
    ASSERT_GT(keys.size(), 100) << "the sources were found and read";
    QStringList missing;
    for (const Key& key : keys) {
        if (!kNoEntryNeeded.contains(key.text) && !english.contains(key.text))
            missing << key.where + QStringLiteral(": ") + key.text;
    }
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << "no English entry in i18n/*_en.ts for:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}
