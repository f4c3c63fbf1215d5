#include "input/TitleCleanup.h"

#include "input/CachedRegex.h"

#include <QVarLengthArray>

#include <algorithm>

#include <unicode/uchar.h>

namespace {

using Match = CachedRegex::Match;

bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

/// What `\s` matches: the White_Space property (which no character outside the BMP has).
bool isRegexSpace(QChar c)
{
    return u_isUWhiteSpace(c.unicode());
}

/// The characters before which a final "$" matches as well as at the very end.
bool isLineEnd(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

} // namespace

/// Removes leading and trailing prepositions: while the clean-up pattern matches, drop its first match and trim
/// spaces and tabs at both ends.
///
/// The pattern matches at the start of the title (a leading word, or the whole title when it is white space and
/// one word) or else only as white space, a word of at most five letters and the end, where the end may also lie
/// before a final line break. So the first match that does not begin at the start begins where the white space
/// before one of the last few characters begins, and only those places are tried. The title is a buffer whose
/// front moves on, so a line of thousands of prepositions is cleaned in linear time.
QString cleanTitle(const QString& title, const CachedRegex& cleanup)
{
    QString buf = title;
    qsizetype begin = 0;
    qsizetype lead = -1; // white space at the front of the title; -1 while not counted
    while (begin < buf.size()) {
        const QStringView view = QStringView(buf).mid(begin);
        const qsizetype n = view.size();
        if (lead < 0) {
            lead = 0;
            while (lead < n && isRegexSpace(view.at(lead)))
                ++lead;
        }
        std::optional<Match> m;
        // A match at the start is a word there, or white space, a word and the end.
        if (lead == 0 || n - lead <= 7)
            m = cleanup.matchAt(view, 0);
        if (!m) {
            // Where the last word can end: at the end, or before a final line break ("\r\n" counting as one).
            qsizetype ends[2] = {n, n};
            if (n >= 2 && view.at(n - 2) == QLatin1Char('\r') && view.at(n - 1) == QLatin1Char('\n'))
                ends[1] = n - 2;
            else if (isLineEnd(view.at(n - 1)))
                ends[1] = n - 1;
            // Where a word of up to five characters after white space begins, the match begins with that white
            // space; white space that reaches the start belongs to a match at the start, tried above.
            QVarLengthArray<qsizetype, 12> starts;
            for (const qsizetype e : ends) {
                for (qsizetype q = std::max(lead + 1, e - 5); q < e; ++q) {
                    if (isRegexSpace(view.at(q)) || !isRegexSpace(view.at(q - 1)))
                        continue;
                    qsizetype p = q - 1;
                    while (p > 0 && isRegexSpace(view.at(p - 1)))
                        --p;
                    starts.append(p);
                }
            }
            std::sort(starts.begin(), starts.end());
            for (const qsizetype p : starts) {
                if ((m = cleanup.matchAt(view, p)))
                    break;
            }
        }
        if (!m || m->end() == m->start())
            break;
        if (m->start() == 0) {
            begin += m->end();
            lead = -1;
        } else {
            buf.remove(begin + m->start(), m->end() - m->start());
        }
        while (begin < buf.size() && isSpaceOrTab(buf.at(begin))) {
            ++begin;
            if (lead > 0)
                --lead;
        }
        while (buf.size() > begin && isSpaceOrTab(buf.back()))
            buf.chop(1);
        lead = std::min(lead, buf.size() - begin);
    }
    return buf.mid(begin);
}
