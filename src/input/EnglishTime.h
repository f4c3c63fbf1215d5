#pragma once

class ParseState;
struct EnglishPatterns;

/// The time of an English line: a range ('1-3pm', 'from 9 to 11:30'), noon or midnight, or one time ('at 5pm',
/// 'by 17:00' as a deadline). The first that reads wins and is blanked out of the text.
namespace EnglishTime {

void read(ParseState& st, const EnglishPatterns& p);

} // namespace EnglishTime
