#pragma once

class ParseState;
struct EnglishPatterns;

/// The dates of an English line, each rule in its order of precedence adding its hit ('May 3-6', '2026-05-03',
/// 'in 3 days', 'next Friday'); the parse keeps the earliest in the text.
namespace EnglishDates {

void collect(ParseState& st, const EnglishPatterns& p);

} // namespace EnglishDates
