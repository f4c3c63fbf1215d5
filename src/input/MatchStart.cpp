/*
 * Decides from a code unit or two whether a pattern could match at a position. The tests of the
 * unit at `pos` read it unchecked, so `pos` must lie inside the text, while those that look back
 * handle position 0 themselves. The skip functions stop at the length `n`, and a result that is
 * not negative can serve as the next `pos`.
 */
#include "input/MatchStart.h"

#include <unicode/uchar.h>

namespace {

bool isAsciiWord(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

} // namespace

namespace MatchStart {

bool digit(const char16_t* s, qsizetype pos)
{
    const char16_t c = s[pos];
    if (c < 0x80)
        return c >= '0' && c <= '9';
    // Half a surrogate pair cannot be classified alone and may belong to a digit outside the first
    // plane, so it counts as a possible one.
    return isSurrogate(c) || u_isdigit(c);
}

bool blank(char16_t c)
{
    if (c < 0x80)
        return c == ' ' || (c >= 0x09 && c <= 0x0D);
    // No character outside the first plane is a blank, so half a surrogate pair never is one.
    return u_isUWhiteSpace(c);
}

bool space(const char16_t* s, qsizetype pos)
{
    return blank(s[pos]);
}

bool after(const char16_t* s, qsizetype pos, std::string_view set)
{
    if (pos == 0)
        return false;
    const char16_t c = s[pos - 1];
    return c < 0x80 && set.find(static_cast<char>(c)) != std::string_view::npos;
}

bool afterDigit(const char16_t* s, qsizetype pos)
{
    return after(s, pos, "0123456789");
}

bool afterSpace(const char16_t* s, qsizetype pos)
{
    return pos > 0 && blank(s[pos - 1]);
}

bool wordStart(const char16_t* s, qsizetype pos)
{
    return pos == 0 || !isAsciiWord(s[pos - 1]);
}

bool letterIn(const char16_t* s, qsizetype pos, std::string_view lowerSet)
{
    const char16_t c = s[pos];
    if (c >= 0x80)
        return true;
    const char16_t lower = (c >= 'A' && c <= 'Z') ? static_cast<char16_t>(c + 32) : c;
    return lower >= 'a' && lower <= 'z' && lowerSet.find(static_cast<char>(lower)) != std::string_view::npos;
}

bool wordIn(const char16_t* s, qsizetype pos, std::string_view lowerSet)
{
    return letterIn(s, pos, lowerSet) && wordStart(s, pos);
}

qsizetype skipSpace(const char16_t* s, qsizetype n, qsizetype pos)
{
    while (pos < n && blank(s[pos]))
        ++pos;
    return pos;
}

qsizetype skipAsciiDigits(const char16_t* s, qsizetype n, qsizetype pos)
{
    while (pos < n && s[pos] >= '0' && s[pos] <= '9')
        ++pos;
    return pos;
}

qsizetype skipWord(const char16_t* s, qsizetype n, qsizetype pos, std::initializer_list<std::string_view> words)
{
    for (const std::string_view w : words) {
        const auto len = static_cast<qsizetype>(w.size());
        // The whole span is checked before any letter is compared, and also when the text ends
        // inside it, so a foreign character wins over a mismatch in front of it.
        for (qsizetype i = pos; i < n && i < pos + len; ++i) {
            if (s[i] >= 0x80)
                return kMaybeWord;
        }
        if (pos + len > n)
            continue;
        bool same = true;
        for (qsizetype i = 0; i < len && same; ++i) {
            const char16_t c = s[pos + i];
            if (c >= 0x80)
                return kMaybeWord;
            // Setting bit 0x20 turns "M" (0x4D) into "m" (0x6D) and leaves "m" alone; `words` must
            // therefore be lowercase.
            same = (c | 0x20) == w[static_cast<size_t>(i)];
        }
        if (!same)
            continue;
        const qsizetype end = pos + len;
        // Only an ASCII letter continues the word: "am" is refused in "amber" but accepted in
        // "am5", where the result is `pos` + 2.
        if (end < n && s[end] < 0x80 && ((s[end] | 0x20) >= 'a' && (s[end] | 0x20) <= 'z'))
            continue;
        return end;
    }
    return -1;
}

bool oneOf(const char16_t* s, qsizetype pos, std::u16string_view chars)
{
    return chars.find(s[pos]) != std::u16string_view::npos;
}

} // namespace MatchStart
