/*
 * Cuts a Markdown document into version sections in one pass over its lines. A heading closes the
 * section before it and may open the next, item lines go to the open section, and the version
 * range is applied when a section closes. The kept sections are sorted at the end.
 */
#include "updates/UpdateReleaseNotes.h"

#include "updates/UpdatePrompt.h"

#include <algorithm>
#include <optional>

namespace {

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x0B || u == 0x0C || u == 0x85 || u == 0x2028 || u == 0x2029;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QStringView trimmed(QStringView line)
{
    while (!line.isEmpty() && isBlank(line.front()))
        line = line.mid(1);
    while (!line.isEmpty() && isBlank(line.back()))
        line.chop(1);
    return line;
}

// The date of a heading: after the first "（" or "(" up to the next "）" or ")", or to the end of the line.
QString headingDate(QStringView rest)
{
    qsizetype open = -1;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest.at(i) == QChar(0xFF08) || rest.at(i) == QLatin1Char('(')) {
            open = i;
            break;
        }
    }
    if (open < 0)
        return {};
    // Without a closing bracket `close` runs to the end of the line, so "(May" still gives "May".
    qsizetype close = open + 1;
    while (close < rest.size() && rest.at(close) != QChar(0xFF09) && rest.at(close) != QLatin1Char(')'))
        ++close;
    return rest.mid(open + 1, close - open - 1).toString();
}

} // namespace

QList<UpdateReleaseNote> UpdateReleaseNotes::parse(const QString& text, const QString& after, const QString& upTo)
{
    QList<UpdateReleaseNote> out;
    std::optional<UpdateReleaseNote> current;
    const auto finish = [&] {
        // With `after` 1.2 and `upTo` 1.4, sections 1.3 and 1.4 are kept while 1.2 and 1.5 are
        // dropped.
        if (current && UpdatePrompt::isNewer(current->version, after) && !UpdatePrompt::isNewer(current->version, upTo))
            out << *current;
        current.reset();
    };
    qsizetype start = 0;
    // The loop ends because `start` moves past the break just found. A CR LF pair yields an extra
    // empty line, which neither branch below picks up.
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isLineBreak(text.at(end)))
            ++end;
        const QStringView line = trimmed(QStringView(text).mid(start, end - start));
        start = end + 1;
        if (line.startsWith(QLatin1String("## "))) {
            finish();
            const QStringView rest = line.mid(3);
            qsizetype n = 0;
            while (n < rest.size() && (rest.at(n).isNumber() || rest.at(n) == QLatin1Char('.')))
                ++n;
            // A heading without a number has already closed the section above, so its items are
            // not added to that version.
            if (n == 0)
                continue;
            // For "## 1.4.0 (May)" the scan stops at n = 5, which gives the version "1.4.0" and
            // the date "May".
            current = UpdateReleaseNote{rest.left(n).toString(), headingDate(rest.mid(n)), {}};
        } else if (current && (line.startsWith(QLatin1String("- ")) || line.startsWith(QLatin1String("* ")))) {
            QString item = line.mid(2).toString();
            item.remove(QStringLiteral("**"));
            item.remove(QLatin1Char('`'));
            current->items << item;
        }
    }
    // No heading follows the last section, so it has to be closed here or it would be lost.
    finish();
    std::stable_sort(out.begin(), out.end(), [](const UpdateReleaseNote& a, const UpdateReleaseNote& b) {
        return UpdatePrompt::isNewer(a.version, b.version);
    });
    return out;
}
