/*
 * Turns a small Markdown subset into typed lines, one pass with a single flag for open comments.
 * load() adds the file handling and answers a failure with one displayable line, so callers need
 * no error path.
 */
#include "updates/ReleaseNotesText.h"

#include "updates/StandardMenus.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// The notes are a short document; a larger file counts as unreadable.
constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

} // namespace

QList<NoteLine> ReleaseNotesText::parse(const QString& text)
{
    QList<NoteLine> out;
    bool inComment = false;
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    for (const QString& line : text.split(lineBreak, Qt::SkipEmptyParts)) {
        if (inComment) {
            // The closing line is dropped whole, with whatever follows the "-->".
            if (line.contains(QLatin1String("-->")))
                inComment = false;
        } else if (line.startsWith(QLatin1String("<!--"))) {
            // A comment closed on its own first line leaves the flag off, so the next line is read
            // normally.
            inComment = !line.contains(QLatin1String("-->"));
        } else if (line.startsWith(QLatin1String("# ")) || line.startsWith(QLatin1String("> "))) {
            continue;
        } else if (line.startsWith(QLatin1String("## "))) {
            out << NoteLine{NoteLine::Kind::Heading, line.mid(3)};
        } else if (line.startsWith(QLatin1String("- "))) {
            out << NoteLine{NoteLine::Kind::Item, line.mid(2)};
        } else {
            out << NoteLine{NoteLine::Kind::Lead, line};
        }
    }
    return out;
}

QList<NoteLine> ReleaseNotesText::load(const QString& path)
{
    const QList<NoteLine> failed{
        {NoteLine::Kind::Lead, StandardMenus::L(QStringLiteral("改定履歴を読み込めませんでした。"))}};
    QFile file(path);
    // The size is checked before reading, so an oversized file never reaches memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return failed;
    // Stateless makes a character cut off at the end of the file an error too. Decoding happens
    // when the QString is made, so hasError() must come after it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(file.readAll());
    if (decoder.hasError())
        return failed;
    return parse(text);
}

QString ReleaseNotesText::bundledPath()
{
    return QStringLiteral(":/updates/改定履歴.md");
}
