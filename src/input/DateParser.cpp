#include "input/DateParser.h"

#include "input/CachedRegex.h"
#include "input/EnglishDateParser.h"
#include "input/MatchStart.h"
#include "input/ParseBudget.h"
#include "input/ParseState.h"

#include <algorithm>
#include <array>

namespace {

using Match = CachedRegex::Match;
using namespace MatchStart;

// Start filters: where a match of each pattern can begin (see CachedRegex::StartFilter).
bool atSign(const char16_t* s, qsizetype, qsizetype p)
{
    return oneOf(s, p, u"@＠");
}

// From where an hour may begin: can the text go on as the pattern's time (and, for a range, be followed by a
// separator)? Characters outside ASCII that might be digits or white space make it answer yes.
bool hourFollows(const char16_t* s, qsizetype n, qsizetype q, bool range)
{
    if (q >= n || !digit(s, q))
        return false;
    qsizetype k = skipAsciiDigits(s, n, q);
    if (k == q || (k < n && s[k] >= 0x80 && digit(s, k)))
        return true;
    if (!range)
        return k < n && (s[k] == u':' || s[k] == u'時');
    if (k < n && s[k] == u':') {
        k = skipAsciiDigits(s, n, k + 1);
        if (k < n && s[k] >= 0x80 && digit(s, k))
            return true;
    } else if (k < n && s[k] == u'時') {
        ++k;
        if (k < n && s[k] == u'半') {
            ++k;
        } else {
            const qsizetype d = skipAsciiDigits(s, n, k);
            if (d < n && s[d] >= 0x80 && digit(s, d))
                return true;
            if (d < n && s[d] == u'分')
                k = d + 1;
        }
    }
    for (; k < n; ++k) {
        const char16_t c = s[k];
        if (c == u'-' || c == u'〜' || c == u'~' || c == u'か')
            return true;
        if (!blank(c))
            return false;
    }
    return false;
}

// A time begins at 午前/午後, at a digit not preceded by one, or at the first of a run of white space (a match
// that starts inside the run also starts at its beginning, and further left wins).
bool timeStartFor(const char16_t* s, qsizetype n, qsizetype p, bool range)
{
    qsizetype k = p;
    if (space(s, k)) {
        if (afterSpace(s, k))
            return false;
        k = skipSpace(s, n, k);
    }
    if (k < n && s[k] == u'午') {
        if (k + 1 >= n || (s[k + 1] != u'前' && s[k + 1] != u'後'))
            return false;
        return hourFollows(s, n, skipSpace(s, n, k + 2), range);
    }
    if (k == p && afterDigit(s, p))
        return false;
    return hourFollows(s, n, k, range);
}

bool timeRangeStart(const char16_t* s, qsizetype n, qsizetype p)
{
    return timeStartFor(s, n, p, true);
}

bool singleTimeStart(const char16_t* s, qsizetype n, qsizetype p)
{
    return timeStartFor(s, n, p, false);
}

bool numberNotAfterDigitOrSlash(const char16_t* s, qsizetype, qsizetype p)
{
    return digit(s, p) && !after(s, p, "0123456789/");
}

bool numberNotAfterDigit(const char16_t* s, qsizetype, qsizetype p)
{
    return digit(s, p) && !afterDigit(s, p);
}

bool number(const char16_t* s, qsizetype, qsizetype p)
{
    return digit(s, p);
}

bool dayNumber(const char16_t* s, qsizetype, qsizetype p)
{
    return digit(s, p) && !after(s, p, "0123456789/") && !(p > 0 && s[p - 1] == u'月');
}

template <const char16_t* Chars> bool startsWithOneOf(const char16_t* s, qsizetype, qsizetype p)
{
    return oneOf(s, p, Chars);
}

constexpr char16_t kMonthWords[] = u"今来再";
constexpr char16_t kMonthEnd[] = u"今来再月";
constexpr char16_t kDayWords[] = u"明あ";
constexpr char16_t kToday[] = u"今き";
constexpr char16_t kWeekdayWords[] = u"再来今の日月火水木金土";
constexpr char16_t kWeekWords[] = u"再来";
constexpr char16_t kOpenBracket[] = u"(（";

bool lineStart(const char16_t*, qsizetype, qsizetype p)
{
    return p == 0;
}

// Patterns of the Japanese rule set, compiled once per process. "(?<!\d)" in front of the year of a full date
// and the count of "N日後" keeps a longer number from lending them its last digits ('1000日後' is no count of
// days).
struct JapanesePatterns {
    CachedRegex location{uR"([@＠](\S+))", atSign};
    CachedRegex timeRange{
        uR"((午前|午後)?\s*(?<!\d)(\d{1,2})(?::(\d{2})|時(?!間)(?:(半)|(\d{1,2})分)?)?\s*(?:-|〜|~|から)\s*(午前|午後)?\s*(?<!\d)(\d{1,2})(?::(\d{2})|時(?!間)(?:(半)|(\d{1,2})分)?)(?:\s*まで|の間)?)",
        timeRangeStart};
    CachedRegex singleTime{
        uR"((午前|午後)?\s*(?<!\d)(\d{1,2})(?::(\d{2})|時(?!間)(?:(半)|(\d{1,2})分)?)(?:(まで|から)の?|〜|~)?)",
        singleTimeStart};
    CachedRegex dayRange{
        uR"((?<![\d/])(?:(\d{4})/)?(\d{1,2})/(\d{1,2})日?\s*(?:-|〜|~|から)\s*(?:(\d{1,2})/(\d{1,2})日?|(\d{1,2})(?:日|(?=$|\s)))(?:\s*まで)?)",
        numberNotAfterDigitOrSlash};
    CachedRegex fullDate{uR"((?<!\d)(\d{4})[/年](\d{1,2})[/月](\d{1,2})日?)", numberNotAfterDigit};
    CachedRegex monthAndDay{
        uR"((?<![\d/])(\d{1,2})(?:/(\d{1,2})|月(\d{1,2})(?!\d)(?![人回件名個本枚時度歳台組社]))日?)",
        numberNotAfterDigitOrSlash};
    CachedRegex daysAhead{uR"((?<!\d)(\d{1,3})日後)", numberNotAfterDigit};
    CachedRegex endOfMonthNumber{uR"((\d{1,2})月末)", number};
    CachedRegex monthWordDay{uR"((今月|来月|再来月)の?(\d{1,2})日(?!後|間|分|目))", startsWithOneOf<kMonthWords>};
    CachedRegex monthWordEnd{uR"((今月|来月|再来月)の?末|月末)", startsWithOneOf<kMonthEnd>};
    CachedRegex dayAfterTomorrow{uR"((?:明後日|あさって)の?)", startsWithOneOf<kDayWords>};
    CachedRegex tomorrow{uR"((?:明日|あした|あす(?=$|[\s\d]|の|は))の?)", startsWithOneOf<kDayWords>};
    CachedRegex today{uR"((?:今日|きょう)の?)", startsWithOneOf<kToday>};
    CachedRegex weekdayWord{uR"((?:(再来週|来週|今週)\s*)?の?([日月火水木金土])曜日?)", startsWithOneOf<kWeekdayWords>};
    CachedRegex nextWeek{uR"((再来週|来週)(?!末)の?)", startsWithOneOf<kWeekWords>};
    CachedRegex dayOfMonth{uR"((?<![\d/月])(\d{1,2})日(?!後|間|分|目|曜|ぶり))", dayNumber};
    CachedRegex bracketWeekday{uR"([(（][日月火水木金土][)）])", startsWithOneOf<kOpenBracket>};
    CachedRegex titleLead{uR"(^(?:までに?|から)(?=\s|$)\s*)", lineStart};

    QList<const CachedRegex*> all() const
    {
        return {&location,
                &timeRange,
                &singleTime,
                &dayRange,
                &fullDate,
                &monthAndDay,
                &daysAhead,
                &endOfMonthNumber,
                &monthWordDay,
                &monthWordEnd,
                &dayAfterTomorrow,
                &tomorrow,
                &today,
                &weekdayWord,
                &nextWeek,
                &dayOfMonth,
                &bracketWeekday,
                &titleLead};
    }
};

const JapanesePatterns& japanese()
{
    static const JapanesePatterns patterns;
    return patterns;
}

bool is(QStringView a, QStringView b)
{
    return a == b;
}

bool has(const QString& text, QStringView piece)
{
    return ParseState::contains(text, piece);
}

std::optional<int> readInt(QStringView s)
{
    return ParseState::readInt(s);
}

/// Minutes after midnight of one Japanese time from its groups: 午前/午後, hour, minutes after ":", "半",
/// minutes before "分". 24 o'clock is accepted (the next day's 0:00).
std::optional<int>
japaneseMinutes(QStringView ampm, QStringView hour, QStringView minute, QStringView half, QStringView min2)
{
    std::optional<int> h = readInt(hour);
    if (!h || *h >= 25)
        return std::nullopt;
    if (is(ampm, u"午後") && *h < 12)
        *h += 12;
    else if (is(ampm, u"午前") && *h == 12)
        *h = 0;
    int m = readInt(minute).value_or(readInt(min2).value_or(0));
    if (!half.isEmpty())
        m = 30;
    else if (m >= 60)
        return std::nullopt;
    return *h * 60 + m;
}

void readJapaneseTime(ParseState& st, const JapanesePatterns& p)
{
    // Every time has a digit and a ":" or "時"; a range also a separator.
    if (!ParseState::containsDigit(st.text) || !(has(st.text, u":") || has(st.text, u"時")))
        return;
    const bool maybeRange = has(st.text, u"-") || has(st.text, u"〜") || has(st.text, u"~") || has(st.text, u"から");
    if (const auto m = maybeRange ? p.timeRange.firstMatch(st.text) : std::nullopt) {
        const std::optional<int> s = japaneseMinutes(m->group(1), m->group(2), m->group(3), m->group(4), m->group(5));
        std::optional<int> e = japaneseMinutes(m->group(6), m->group(7), m->group(8), m->group(9), m->group(10));
        if (s && e && *e <= *s) {
            // An end at or before the start is read as the afternoon when that makes sense ('9時-5時'), else as
            // the next day ('22時-2時').
            if (*e < 720 && !m->has(6) && *s < *e + 720)
                *e += (*s >= 720 && !is(m->group(1), u"午後")) ? 1440 : 720;
            else
                *e += 1440;
        }
        st.startMinute = s;
        st.endMinute = e;
        st.blank(m->start(), m->end());
        return;
    }
    if (const auto m = p.singleTime.firstMatch(st.text)) {
        const std::optional<int> t = japaneseMinutes(m->group(1), m->group(2), m->group(3), m->group(4), m->group(5));
        if (t && is(m->group(6), u"まで")) {
            st.endMinute = t;
            st.startMinute = std::max(0, *t - 60);
        } else {
            st.startMinute = t;
        }
        st.blank(m->start(), m->end());
    }
}

std::optional<int> monthWordOffset(QStringView w)
{
    if (is(w, u"今月"))
        return 0;
    if (is(w, u"来月"))
        return 1;
    if (is(w, u"再来月"))
        return 2;
    return std::nullopt;
}

std::optional<int> weekWordOffset(QStringView w)
{
    if (is(w, u"今週"))
        return 0;
    if (is(w, u"来週"))
        return 1;
    if (is(w, u"再来週"))
        return 2;
    return std::nullopt;
}

int weekdayOfCharacter(QStringView c)
{
    static constexpr std::u16string_view kChars = u"日月火水木金土";
    const size_t i = c.size() == 1 ? kChars.find(c.front().unicode()) : std::u16string_view::npos;
    return i == std::u16string_view::npos ? 0 : static_cast<int>(i) + 1;
}

void collectJapaneseDates(ParseState& st, const JapanesePatterns& p)
{
    const QString& text = st.text;
    const CalendarDay today = st.today;
    // Necessary conditions checked before each search: a rule whose literal is missing cannot match.
    const bool digit = ParseState::containsDigit(text);
    const bool slash = has(text, u"/");
    const bool month = has(text, u"月");

    // 1. A range of days: '6/20〜6/22', '6/20〜22日', '12/28〜1/5'.
    if (const auto m = digit && slash ? p.dayRange.firstMatch(text) : std::nullopt) {
        const auto month = readInt(m->group(2));
        const auto day = readInt(m->group(3));
        std::optional<CalendarDay> first;
        if (month && day) {
            const auto year = readInt(m->group(1));
            first = year ? CalendarDay::exact(*year, *month, *day) : DateParser::upcoming(*month, *day, today);
        }
        if (first) {
            const int y = first->year();
            std::optional<CalendarDay> last;
            const auto lastMonth = readInt(m->group(4));
            const auto lastDay = readInt(m->group(5));
            if (lastMonth && lastDay) {
                for (const int year : {y, y + 1}) {
                    const auto d = CalendarDay::exact(year, *lastMonth, *lastDay);
                    if (d && *d >= *first) {
                        last = d;
                        break;
                    }
                }
            } else if (const auto d = readInt(m->group(6))) {
                last =
                    *d < first->day() ? DateParser::monthDay(1, *d, *first) : CalendarDay::exact(y, first->month(), *d);
            }
            if (last && ParseState::withinRangeLimit(*first, *last))
                st.addHit(m, first, last);
        }
    }

    // 2. A full date; past dates are taken as they are.
    if (const auto m = digit && (slash || has(text, u"年")) ? p.fullDate.firstMatch(text) : std::nullopt) {
        const auto y = readInt(m->group(1));
        const auto mo = readInt(m->group(2));
        const auto d = readInt(m->group(3));
        st.addHit(m, y && mo && d ? CalendarDay::exact(*y, *mo, *d) : std::nullopt);
    }

    // 3. Month and day, '6/3' or '6月3日', the next such day. '3月5人' counts people, not days.
    if (const auto m = digit && (slash || month) ? p.monthAndDay.firstMatch(text) : std::nullopt) {
        const auto mo = readInt(m->group(1));
        auto d = readInt(m->group(2));
        if (!d)
            d = readInt(m->group(3));
        st.addHit(m, mo && d ? DateParser::upcoming(*mo, *d, today) : std::nullopt);
    }

    // 4. Days ahead, '3日後'.
    if (const auto m = digit && has(text, u"日後") ? p.daysAhead.firstMatch(text) : std::nullopt) {
        const auto n = readInt(m->group(1));
        st.addHit(m, n ? std::optional(today.addDays(*n)) : std::nullopt);
    }

    // 5. End of a numbered month, this year's unless past.
    if (const auto m = digit && has(text, u"月末") ? p.endOfMonthNumber.firstMatch(text) : std::nullopt) {
        std::optional<CalendarDay> day;
        if (const auto mo = readInt(m->group(1)); mo && *mo >= 1 && *mo <= 12) {
            for (const int year : {today.year(), today.year() + 1}) {
                const auto d = CalendarDay::exact(year, *mo, CalendarDay::daysInMonth(year, *mo));
                if (d && *d >= today) {
                    day = d;
                    break;
                }
            }
        }
        st.addHit(m, day);
    }

    // 6. A day of this or a coming month, '来月10日'; may lie in the past.
    if (const auto m = digit && month ? p.monthWordDay.firstMatch(text) : std::nullopt) {
        const auto offset = monthWordOffset(m->group(1));
        const auto d = readInt(m->group(2));
        st.addHit(m, offset && d ? DateParser::monthDay(*offset, *d, today) : std::nullopt);
    }

    // 7. End of this or a coming month; a bare '月末' is this month's.
    if (const auto m = has(text, u"末") ? p.monthWordEnd.firstMatch(text) : std::nullopt)
        st.addHit(m, DateParser::monthEnd(monthWordOffset(m->group(1)).value_or(0), today));

    // 8-10. The day after tomorrow, tomorrow, today.
    if (const auto m =
            has(text, u"明後日") || has(text, u"あさって") ? p.dayAfterTomorrow.firstMatch(text) : std::nullopt)
        st.addHit(m, today.addDays(2));
    if (const auto m =
            has(text, u"明日") || has(text, u"あし") || has(text, u"あす") ? p.tomorrow.firstMatch(text) : std::nullopt)
        st.addHit(m, today.addDays(1));
    if (const auto m = has(text, u"今日") || has(text, u"きょう") ? p.today.firstMatch(text) : std::nullopt)
        st.addHit(m, today);

    // 11. A weekday, with or without a week word: '金曜', '来週の金曜日', '今週月曜'.
    if (const auto m = has(text, u"曜") ? p.weekdayWord.firstMatch(text) : std::nullopt) {
        const int w = weekdayOfCharacter(m->group(2));
        if (w != 0)
            st.addHit(m, DateParser::weekday(w, weekWordOffset(m->group(1)), today, st.firstWeekday));
    }

    // 12. Next week and the week after, as the same weekday.
    if (const auto m = has(text, u"来週") ? p.nextWeek.firstMatch(text) : std::nullopt)
        st.addHit(m, today.addDays(is(m->group(1), u"再来週") ? 14 : 7));

    // 13. A bare day of the month, '15日', the next one on or after today.
    if (const auto m = digit && has(text, u"日") ? p.dayOfMonth.firstMatch(text) : std::nullopt) {
        const auto d = readInt(m->group(1));
        st.addHit(m, d ? DateParser::upcomingDayOfMonth(*d, today) : std::nullopt);
    }
}

} // namespace

ParsedEvent DateParser::parse(const QString& text, Instant now, const AppCalendar& calendar, Language language)
{
    // One budget for the whole line, unless a caller already runs one (a test that reads what the line cost).
    std::optional<ParseBudget> budget;
    if (!ParseBudget::current())
        budget.emplace();
    const auto parseHead = [&](const QString& head) {
        return language == Language::English ? EnglishDateParser::parse(head, now, calendar)
                                             : parseJapanese(head, now, calendar);
    };
    const qsizetype cut = titleOnlyFrom(text);
    if (cut >= text.size())
        return parseHead(text);
    // A pasted page: what lies beyond the first kParsedLength characters is title only, in order after the rest.
    ParsedEvent event = parseHead(text.left(cut));
    const QString rest = ParseState::joinWords(normalize(text.mid(cut)));
    const bool wordSplit = !MatchStart::blank(text.at(cut - 1).unicode()) && !MatchStart::blank(text.at(cut).unicode());
    if (event.title.isEmpty() || rest.isEmpty() || wordSplit)
        event.title += rest;
    else
        event.title += QLatin1Char(' ') + rest;
    return event;
}

qsizetype DateParser::titleOnlyFrom(const QString& text)
{
    if (text.size() <= kParsedLength)
        return text.size();
    // At the last blank within the limit, so no word is cut in two; else at the limit itself, never inside a
    // surrogate pair.
    const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = kParsedLength; i > kParsedLength / 2; --i) {
        if (MatchStart::blank(s[i]))
            return i;
    }
    return QChar::isLowSurrogate(s[kParsedLength]) ? kParsedLength - 1 : kParsedLength;
}

ParsedEvent DateParser::parseJapanese(const QString& text, Instant now, const AppCalendar& calendar)
{
    const JapanesePatterns& p = japanese();
    ParseState st(text, now, calendar);
    if (has(st.text, u"@") || has(st.text, u"＠"))
        st.cutLocation(p.location);
    readJapaneseTime(st, p);
    collectJapaneseDates(st, p);
    const std::optional<ParseState::Hit> hit = st.takeEarliestHit();
    if (hit) {
        // '6/3（火） 会議': the weekday in brackets goes with the date.
        if (const auto m =
                has(st.text, u"(") || has(st.text, u"（") ? p.bracketWeekday.firstMatch(st.text) : std::nullopt)
            st.blank(m->start(), m->end());
    }
    QString title = st.words();
    if (hit || st.startMinute) {
        // '明日まで 資料提出': a leading まで, までに or から standing alone belonged to the date or time.
        if (const auto m = has(title, u"まで") || has(title, u"から") ? p.titleLead.firstMatch(title) : std::nullopt)
            title = title.mid(m->end());
    }
    return st.assemble(title, hit);
}

QString DateParser::normalize(const QString& text)
{
    const auto needsChange = [](const QChar* c, const QChar* begin) {
        const char16_t u = c->unicode();
        return (u >= 0xFF01 && u <= 0xFF5E) || (MatchStart::blank(u) && (u != ' ' || (c != begin && c[-1] == ' ')));
    };
    const QChar* begin = text.constData();
    const QChar* end = begin + text.size();
    const QChar* first = begin;
    while (first != end && !needsChange(first, begin))
        ++first;
    if (first == end)
        return text;
    // Every run of blanks becomes one space: the patterns see one kind of blank, and no run is long enough for a
    // search to try each way of dividing it.
    QString out;
    out.reserve(text.size());
    out.append(begin, first - begin);
    for (const QChar* c = first; c != end; ++c) {
        const char16_t u = c->unicode();
        if (MatchStart::blank(u)) {
            if (out.isEmpty() || out.back() != QLatin1Char(' '))
                out += QLatin1Char(' ');
        } else if (u == 0xFF5E) {
            out += QChar(0x301C);
        } else if (u >= 0xFF01 && u <= 0xFF5D) {
            out += QChar(static_cast<char16_t>(u - 0xFEE0));
        } else {
            out += *c;
        }
    }
    return out;
}

std::optional<CalendarDay> DateParser::upcoming(int month, int day, CalendarDay today)
{
    if (const auto d = CalendarDay::exact(today.year(), month, day); d && *d >= today)
        return d;
    return CalendarDay::exact(today.year() + 1, month, day);
}

std::optional<CalendarDay> DateParser::monthDay(int offset, int day, CalendarDay today)
{
    const int index = today.year() * 12 + (today.month() - 1) + offset;
    const int year = index >= 0 ? index / 12 : (index - 11) / 12;
    return CalendarDay::exact(year, index - year * 12 + 1, day);
}

CalendarDay DateParser::monthEnd(int offset, CalendarDay today)
{
    const int index = today.year() * 12 + (today.month() - 1) + offset;
    const int year = index >= 0 ? index / 12 : (index - 11) / 12;
    const int month = index - year * 12 + 1;
    return CalendarDay::exact(year, month, CalendarDay::daysInMonth(year, month)).value_or(today);
}

CalendarDay DateParser::weekday(int weekday, std::optional<int> weekOffset, CalendarDay today, int firstWeekday)
{
    if (weekOffset) {
        const CalendarDay weekStart = today.addDays(-((today.weekday() - firstWeekday + 7) % 7));
        return weekStart.addDays(*weekOffset * 7 + (weekday - firstWeekday + 7) % 7);
    }
    return today.addDays((weekday - today.weekday() + 7) % 7);
}

std::optional<CalendarDay> DateParser::upcomingDayOfMonth(int day, CalendarDay today)
{
    for (int k = 0; k < 12; ++k) {
        if (const auto d = monthDay(k, day, today); d && *d >= today)
            return d;
    }
    return std::nullopt;
}

QList<const CachedRegex*> DateParser::patterns()
{
    return japanese().all();
}
