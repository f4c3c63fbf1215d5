/*
 * Reads the fixed words of English dates by packing the first three letters of a word into one
 * number and looking that up in a table; number reading and text searches are passed on to
 * ParseState.
 */
#include "input/EnglishWords.h"

#include "input/ParseState.h"

#include <algorithm>

namespace {

/// The first three letters, lowercased, as one number for a switch.
int key3(QStringView word)
{
    if (word.size() < 3)
        return 0;
    int k = 0;
    for (int i = 0; i < 3; ++i) {
        const char16_t c = word.at(i).toLower().unicode();
        // Zero stands for "no key": every letter counts at least 1, so no table entry can equal it
        // and such a word matches nothing.
        if (c < 'a' || c > 'z')
            return 0;
        // Letters count from 1 to 26 and so fit in base 32 without clashes: "jan" gives (10 * 32 +
        // 1) * 32 + 14 = 10286.
        k = k * 32 + (c - 'a' + 1);
    }
    return k;
}

constexpr int key3(const char (&w)[4])
{
    return ((w[0] - 'a' + 1) * 32 + (w[1] - 'a' + 1)) * 32 + (w[2] - 'a' + 1);
}

} // namespace

namespace EnglishWords {

std::optional<int> readInt(QStringView s)
{
    return ParseState::readInt(s);
}

std::optional<int> monthNumber(QStringView word)
{
    static constexpr const char kMonths[12][4] = {
        "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    const int k = key3(word);
    for (int i = 0; i < 12; ++i) {
        if (key3(kMonths[i]) == k)
            return i + 1;
    }
    return std::nullopt;
}

int weekdayNumber(QStringView word)
{
    static constexpr const char kDays[7][4] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    const int k = key3(word);
    for (int i = 0; i < 7; ++i) {
        if (key3(kDays[i]) == k)
            return i + 1;
    }
    return 0;
}

bool has(const QString& text, QStringView piece)
{
    // Code units are compared exactly, so a test without regard to case needs both sides folded
    // beforehand.
    return ParseState::contains(text, piece);
}

bool hasAny(const QString& folded, std::initializer_list<QStringView> pieces)
{
    return std::any_of(pieces.begin(), pieces.end(), [&](QStringView p) { return ParseState::contains(folded, p); });
}

bool startsWithP(QStringView s)
{
    return !s.isEmpty() && (s.front() == QLatin1Char('p') || s.front() == QLatin1Char('P'));
}

bool isWord(QStringView s, QLatin1StringView word)
{
    return s.compare(word, Qt::CaseInsensitive) == 0;
}

} // namespace EnglishWords
