#pragma once

#include <QtGlobal>

#include <initializer_list>
#include <string_view>

/// Tests on one position of a UTF-16 text for the start filters of the parsers' patterns (see
/// CachedRegex::StartFilter). Each answers "could be" rather than "is": where a character outside ASCII might
/// qualify (a digit of another script, a letter that folds to an ASCII one, half a surrogate pair) the answer is
/// yes, so a filter built from them never skips a position where a match begins.
namespace MatchStart {

/// The one definition of a blank: Unicode's White_Space, which is exactly what the patterns' `\s` matches (a test
/// holds the two together for every character). The parser folds every blank to a space before it searches.
bool blank(char16_t c);

/// Could `\d` match here?
bool digit(const char16_t* s, qsizetype pos);
/// Does `\s` match here?
bool space(const char16_t* s, qsizetype pos);
/// The character before `pos` is surely one of the ASCII characters in `set` (false at the start).
bool after(const char16_t* s, qsizetype pos, std::string_view set);
/// The character before `pos` is surely an ASCII digit.
bool afterDigit(const char16_t* s, qsizetype pos);
/// The character before `pos` is a blank.
bool afterSpace(const char16_t* s, qsizetype pos);
/// Could `\b` hold before a word character here: the character before is not surely an ASCII word character.
bool wordStart(const char16_t* s, qsizetype pos);
/// Could a case-insensitive pattern letter from `lowerSet` match here (any character outside ASCII could)?
bool letterIn(const char16_t* s, qsizetype pos, std::string_view lowerSet);
/// `letterIn` at a possible word start.
bool wordIn(const char16_t* s, qsizetype pos, std::string_view lowerSet);
/// Skips blanks from `pos`; stops at anything else (the end included).
qsizetype skipSpace(const char16_t* s, qsizetype n, qsizetype pos);
/// Skips ASCII digits from `pos`.
qsizetype skipAsciiDigits(const char16_t* s, qsizetype n, qsizetype pos);
/// The answer of skipWord() when a character outside ASCII stands where a letter of a word was looked for: a
/// letter such as "ſ" or the Kelvin sign matches "s" or "k" without regard to case, so the caller must assume
/// the word may be there.
constexpr qsizetype kMaybeWord = -2;
/// If the ASCII letters at `pos` spell one of `words` (lowercase, compared without regard to case) followed by a
/// character that is not an ASCII letter, the position after the word; kMaybeWord when a character outside ASCII
/// comes first; otherwise -1.
qsizetype skipWord(const char16_t* s, qsizetype n, qsizetype pos, std::initializer_list<std::string_view> words);

/// The character here is one of `chars` exactly (for patterns compared case-sensitively).
bool oneOf(const char16_t* s, qsizetype pos, std::u16string_view chars);

} // namespace MatchStart
