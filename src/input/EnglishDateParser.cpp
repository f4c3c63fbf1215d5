#include "input/EnglishDateParser.h"

#include "input/CachedRegex.h"
#include "input/DateParser.h"
#include "input/MatchStart.h"
#include "input/ParseState.h"

#include <QVarLengthArray>

#include <algorithm>

#include <unicode/uchar.h>

namespace {

using Match = CachedRegex::Match;
using namespace MatchStart;

// Start filters: where a match of each pattern can begin (see CachedRegex::StartFilter). The patterns compare
// letters without regard to case, so letters are tested through MatchStart::wordIn.
bool atSign(const char16_t* s, qsizetype, qsizetype p)
{
    return s[p] == u'@';
}

bool isAsciiDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiLetter(char16_t c)
{
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// From where an hour may begin: can the text go on as a time (hour, minutes, am/pm, white space) followed by one
// of the range separators? Any character outside ASCII may be a digit, a space or a dash, so it answers yes.
bool hourThenSeparator(const char16_t* s, qsizetype n, qsizetype q)
{
    if (q >= n)
        return false;
    if (s[q] >= 0x80)
        return true;
    if (!isAsciiDigit(s[q]))
        return false;
    qsizetype k = q;
    while (k < n && (isAsciiDigit(s[k]) || s[k] == ':'))
        ++k;
    for (; k < n; ++k) {
        const char16_t c = s[k];
        if (c >= 0x80)
            return true;
        const char16_t lower = c | 0x20;
        if (!(c == ' ' || (c >= 0x09 && c <= 0x0D) || c == '.' || lower == 'a' || lower == 'p' || lower == 'm'))
            break;
    }
    if (k >= n)
        return false;
    const char16_t lower = s[k] | 0x20;
    return s[k] == '-' || s[k] == '~' || lower == 't' || lower == 'u';
}

// After a preposition: at least one white space, then what `next` accepts.
template <typename Next> bool spaceThen(const char16_t* s, qsizetype n, qsizetype k, Next next)
{
    if (k == kMaybeWord)
        return true;
    if (k < 0)
        return false;
    const qsizetype after = skipSpace(s, n, k);
    if (after == k)
        return false;
    if (after < n && s[after] >= 0x80)
        return true;
    return next(after);
}

// "(?<![\d/:])" then an optional "at"/"from" word, then the hour, and later a separator.
bool rangeStart(const char16_t* s, qsizetype n, qsizetype p)
{
    if (after(s, p, "0123456789/:"))
        return false;
    const char16_t c = s[p];
    if (c >= 0x80)
        return true;
    if (isAsciiDigit(c))
        return hourThenSeparator(s, n, p);
    if (!isAsciiLetter(c) || !wordStart(s, p))
        return false;
    return spaceThen(s, n, skipWord(s, n, p, {"at", "from"}), [&](qsizetype k) { return hourThenSeparator(s, n, k); });
}

bool singleTimeStart(const char16_t* s, qsizetype n, qsizetype p)
{
    if (after(s, p, "0123456789/:"))
        return false;
    const char16_t c = s[p];
    if (c >= 0x80 || isAsciiDigit(c))
        return true;
    if (!isAsciiLetter(c) || !wordStart(s, p))
        return false;
    return spaceThen(s, n, skipWord(s, n, p, {"at", "from", "until", "till", "by"}), [&](qsizetype k) {
        return k < n && (s[k] >= 0x80 || isAsciiDigit(s[k]));
    });
}

// The words of the date patterns, for the start filters.
const std::initializer_list<std::string_view> kMonthWords = {
    "jan",  "january",   "feb",  "february", "mar",  "march",    "apr",    "april",
    "may",  "jun",       "june", "jul",      "july", "aug",      "august", "sep",
    "sept", "september", "oct",  "october",  "nov",  "november", "dec",    "december"};
const std::initializer_list<std::string_view> kWeekdayWords = {"sunday",
                                                               "sun",
                                                               "monday",
                                                               "mon",
                                                               "tuesday",
                                                               "tues",
                                                               "tue",
                                                               "wednesday",
                                                               "wed",
                                                               "thursday",
                                                               "thurs",
                                                               "thur",
                                                               "thu",
                                                               "friday",
                                                               "fri",
                                                               "saturday",
                                                               "sat"};

bool maybeWord(qsizetype k)
{
    return k >= 0 || k == kMaybeWord;
}

// An optional word (with the white space after it) in front of what `next` accepts: either `next` accepts the
// text at `p`, or the word is there, followed by white space, and `next` accepts what follows.
template <typename Next>
bool optionalWordThen(
    const char16_t* s, qsizetype n, qsizetype p, std::initializer_list<std::string_view> words, Next next)
{
    if (next(p))
        return true;
    return spaceThen(s, n, skipWord(s, n, p, words), next);
}

bool noonStart(const char16_t* s, qsizetype n, qsizetype p)
{
    if (!wordIn(s, p, "aftubnm"))
        return false;
    return optionalWordThen(s, n, p, {"at", "from", "until", "till", "by"}, [&](qsizetype k) {
        return maybeWord(skipWord(s, n, k, {"noon", "midnight"}));
    });
}

// A month word, an optional ".", white space and a digit.
bool monthThenDay(const char16_t* s, qsizetype n, qsizetype k)
{
    qsizetype e = skipWord(s, n, k, kMonthWords);
    if (e == kMaybeWord)
        return true;
    if (e < 0)
        return false;
    if (e < n && s[e] == u'.')
        ++e;
    return spaceThen(s, n, e, [&](qsizetype d) { return d < n && digit(s, d); });
}

bool monthNameStart(const char16_t* s, qsizetype n, qsizetype p)
{
    if (!wordIn(s, p, "ojfmasnd"))
        return false;
    return optionalWordThen(s, n, p, {"on"}, [&](qsizetype k) { return monthThenDay(s, n, k); });
}

// A number, an optional ordinal ending, white space, an optional "of" and a month word.
bool dayThenMonth(const char16_t* s, qsizetype n, qsizetype k)
{
    if (k >= n || !digit(s, k))
        return false;
    qsizetype e = skipAsciiDigits(s, n, k);
    if (e == k || (e < n && s[e] >= 0x80))
        return true;
    const qsizetype suffix = skipWord(s, n, e, {"st", "nd", "rd", "th"});
    if (suffix == kMaybeWord)
        return true;
    if (suffix >= 0)
        e = suffix;
    return spaceThen(s, n, e, [&](qsizetype m) {
        return optionalWordThen(
            s, n, m, {"of"}, [&](qsizetype w) { return maybeWord(skipWord(s, n, w, kMonthWords)); });
    });
}

bool dayMonthStart(const char16_t* s, qsizetype n, qsizetype p)
{
    if (!(wordIn(s, p, "ot") || (digit(s, p) && wordStart(s, p))))
        return false;
    return optionalWordThen(s, n, p, {"on"}, [&](qsizetype k) {
        return optionalWordThen(s, n, k, {"the"}, [&](qsizetype d) { return dayThenMonth(s, n, d); });
    });
}

// Four digits and a hyphen.
bool isoStart(const char16_t* s, qsizetype n, qsizetype p)
{
    if (!(wordIn(s, p, "o") || (digit(s, p) && wordStart(s, p))))
        return false;
    return optionalWordThen(s, n, p, {"on"}, [&](qsizetype k) {
        if (k >= n || !digit(s, k))
            return false;
        const qsizetype e = skipAsciiDigits(s, n, k);
        return e == k || (e < n && s[e] >= 0x80) || (e - k == 4 && e < n && s[e] == u'-');
    });
}

// An optional "on", then a number not preceded by a digit or "/" and followed by "/".
bool numericStart(const char16_t* s, qsizetype n, qsizetype p)
{
    if (!(wordIn(s, p, "o") || digit(s, p)))
        return false;
    return optionalWordThen(s, n, p, {"on"}, [&](qsizetype k) {
        if (k >= n || !digit(s, k) || after(s, k, "0123456789/"))
            return false;
        const qsizetype e = skipAsciiDigits(s, n, k);
        return e == k || (e < n && (s[e] >= 0x80 || s[e] == u'/'));
    });
}

bool numberWordStart(const char16_t* s, qsizetype, qsizetype p)
{
    return digit(s, p) && wordStart(s, p);
}

bool weekdayStart(const char16_t* s, qsizetype n, qsizetype p)
{
    if (!wordIn(s, p, "ontsmwf"))
        return false;
    const auto weekday = [&](qsizetype k) { return maybeWord(skipWord(s, n, k, kWeekdayWords)); };
    return optionalWordThen(s, n, p, {"on"}, [&](qsizetype k) {
        if (weekday(k))
            return true;
        return spaceThen(s, n, skipWord(s, n, k, {"next", "this"}), [&](qsizetype w) {
            return optionalWordThen(s, n, w, {"week"}, weekday);
        });
    });
}

template <const char* Letters> bool wordStartIn(const char16_t* s, qsizetype, qsizetype p)
{
    return wordIn(s, p, Letters);
}

constexpr char kIn[] = "i";
constexpr char kEndOrMonth[] = "em";
constexpr char kTheOrDay[] = "td";
constexpr char kT[] = "t";
constexpr char kTheOrWeek[] = "tw";
constexpr char kNext[] = "n";
constexpr char kOnOrThe[] = "ot";

// Month and weekday words as the rules accept them; each is looked up by its first three letters.
#define PLENNA_MONTHS                                                                                                  \
    u"(jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|may|june?|july?|aug(?:ust)?|sep(?:t(?:ember)?)?|"              \
    u"oct(?:ober)?|nov(?:ember)?|dec(?:ember)?)"
#define PLENNA_RANGE_SEP u"\\s*(?:-|–|—|~|to|through|thru)\\s*"
// "am"/"pm" count only when no letter follows, so 'Meet 5 amigos' has no time.
#define PLENNA_AMPM u"((?:a\\.?m\\.?|p\\.?m\\.?)(?!\\p{L}))?"

// clang-format off
struct EnglishPatterns {
    CachedRegex location{uR"((?i)@(\S+))", atSign};
    // Between two times "through"/"thru" give way to "until"/"till". "at" and "from" count only as whole words:
    // 'Chat 3-5pm' keeps its title.
    CachedRegex timeRange{
        u"(?i)(?<![\\d/:])(?:\\b(at|from)\\s+)?(\\d{1,2})(?::(\\d{2}))?\\s*" PLENNA_AMPM
        u"\\s*(?:-|–|—|~|to|until|till)\\s*(\\d{1,2})(?::(\\d{2}))?\\s*" PLENNA_AMPM u"(?![\\d/])",
        rangeStart};
    CachedRegex noonMidnight{uR"((?i)(?:\b(at|from|until|till|by)\s+)?\b(noon|midnight)\b)", noonStart};
    CachedRegex singleTime{
        u"(?i)(?<![\\d/:])(?:\\b(at|from|until|till|by)\\s+)?(\\d{1,2})(?::(\\d{2}))?\\s*" PLENNA_AMPM
        u"(?![\\d/]|\\s*(?:days?|weeks?|months?|people|persons?|hours?|hrs?|mins?|minutes?)\\b)",
        singleTimeStart};

    CachedRegex numericRange{
        u"(?i)(?:\\bon\\s+)?(?<![\\d/])(\\d{1,2})/(\\d{1,2})" PLENNA_RANGE_SEP
        u"(?:(\\d{1,2})/(\\d{1,2})|(\\d{1,2})(?=$|\\s))",
        numericStart};
    CachedRegex monthNameRange{
        u"(?i)(?:\\bon\\s+)?\\b" PLENNA_MONTHS u"\\.?\\s+(\\d{1,2})(?:st|nd|rd|th)?" PLENNA_RANGE_SEP
        u"(?:" PLENNA_MONTHS u"\\.?\\s+)?(\\d{1,2})(?:st|nd|rd|th)?\\b",
        monthNameStart};
    CachedRegex isoDate{uR"((?i)(?:\bon\s+)?\b(\d{4})-(\d{1,2})-(\d{1,2})\b)", isoStart};
    CachedRegex numericWithYear{uR"((?i)(?:\bon\s+)?(?<![\d/])(\d{1,2})/(\d{1,2})/(\d{4})\b)", numericStart};
    CachedRegex monthNameDay{
        u"(?i)(?:\\bon\\s+)?\\b" PLENNA_MONTHS u"\\.?\\s+(\\d{1,2})(?:st|nd|rd|th)?(?:,?\\s*(\\d{4}))?\\b",
        monthNameStart};
    CachedRegex dayMonthName{
        u"(?i)(?:\\bon\\s+)?\\b(?:the\\s+)?(\\d{1,2})(?:st|nd|rd|th)?\\s+(?:of\\s+)?" PLENNA_MONTHS
        u"\\.?(?:,?\\s*(\\d{4}))?\\b",
        dayMonthStart};
    CachedRegex numericDate{uR"((?i)(?:\bon\s+)?(?<![\d/])(\d{1,2})/(\d{1,2})(?![\d/]))", numericStart};
    CachedRegex inDays{uR"((?i)\bin\s+(\d{1,3})\s+(days?|weeks?)\b)", wordStartIn<kIn>};
    CachedRegex daysLater{uR"((?i)\b(\d{1,3})\s+(days?|weeks?)\s+(?:later|from\s+now)\b)", numberWordStart};
    CachedRegex monthEnd{uR"((?i)\bend\s+of\s+(?:the\s+|this\s+|(next)\s+)?month\b|\bmonth[-\s]end\b)",
                         wordStartIn<kEndOrMonth>};
    CachedRegex dayAfterTomorrow{uR"((?i)\b(?:the\s+)?day\s+after\s+tomorrow\b)", wordStartIn<kTheOrDay>};
    CachedRegex tomorrow{uR"((?i)\b(?:tomorrow|tmrw|tmr)\b)", wordStartIn<kT>};
    CachedRegex today{uR"((?i)\b(?:today|tonight)\b)", wordStartIn<kT>};
    CachedRegex weekday{
        uR"((?i)(?:\bon\s+)?\b(?:(next|this)\s+(?:week\s+)?)?)"
        uR"((sunday|sun|monday|mon|tuesday|tues|tue|wednesday|wed|thursday|thurs|thur|thu|friday|fri|saturday|sat)\b)",
        weekdayStart};
    CachedRegex weekAfterNext{uR"((?i)\b(?:the\s+)?week\s+after\s+next\b)", wordStartIn<kTheOrWeek>};
    CachedRegex nextWeek{uR"((?i)\bnext\s+week\b(?!\s*end))", wordStartIn<kNext>};
    CachedRegex dayOfMonth{uR"((?i)(?:\bon\s+)?\bthe\s+(\d{1,2})(?:st|nd|rd|th)\b)", wordStartIn<kOnOrThe>};

    CachedRegex cleanup{
        uR"((?i)^(?:on|at|from|until|till|by|to)(?=\s|$)\s*|\s*(?<=\s|^)(?:on|at|from|until|till|by|to|in)$)"};

    QList<const CachedRegex*> all() const
    {
        return {&location,      &timeRange,       &noonMidnight,     &singleTime,   &numericRange, &monthNameRange,
                &isoDate,       &numericWithYear, &monthNameDay,     &dayMonthName, &numericDate,  &inDays,
                &daysLater,     &monthEnd,        &dayAfterTomorrow, &tomorrow,     &today,        &weekday,
                &weekAfterNext, &nextWeek,        &dayOfMonth,       &cleanup};
    }
};

// clang-format on

#undef PLENNA_MONTHS
#undef PLENNA_RANGE_SEP
#undef PLENNA_AMPM

const EnglishPatterns& english()
{
    static const EnglishPatterns patterns;
    return patterns;
}

std::optional<int> readInt(QStringView s)
{
    return ParseState::readInt(s);
}

/// The first three letters, lowercased, as one number for a switch.
int key3(QStringView word)
{
    if (word.size() < 3)
        return 0;
    int k = 0;
    for (int i = 0; i < 3; ++i) {
        const char16_t c = word.at(i).toLower().unicode();
        if (c < 'a' || c > 'z')
            return 0;
        k = k * 32 + (c - 'a' + 1);
    }
    return k;
}

constexpr int key3(const char (&w)[4])
{
    return ((w[0] - 'a' + 1) * 32 + (w[1] - 'a' + 1)) * 32 + (w[2] - 'a' + 1);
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
    return ParseState::contains(text, piece);
}

/// Whether the case-folded text holds any of the given (lowercase) words.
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

/// Minutes after midnight of one English time; with am/pm the hour must be 1–12.
std::optional<int> englishMinutes(QStringView hour, QStringView minute, QStringView ampm)
{
    std::optional<int> h = readInt(hour);
    if (!h || *h >= 25)
        return std::nullopt;
    if (!ampm.isEmpty()) {
        if (*h == 0 || *h > 12)
            return std::nullopt;
        const bool pm = startsWithP(ampm);
        if (pm && *h < 12)
            *h += 12;
        else if (!pm && *h == 12)
            *h = 0;
    }
    const int m = readInt(minute).value_or(0);
    if (m >= 60)
        return std::nullopt;
    return *h * 60 + m;
}

/// Whether a preposition asks for the time as an end ('until noon', 'by 5pm').
bool isEndWord(QStringView w)
{
    return isWord(w, QLatin1StringView("until")) || isWord(w, QLatin1StringView("till")) ||
           isWord(w, QLatin1StringView("by"));
}

void setTimeOrDeadline(ParseState& st, int t, QStringView preposition)
{
    if (isEndWord(preposition)) {
        st.endMinute = t;
        st.startMinute = std::max(0, t - 60);
    } else {
        st.startMinute = t;
    }
}

void readEnglishTime(ParseState& st, const EnglishPatterns& p)
{
    // Stages 1 and 3 need a digit, stage 2 its word; without them the searches are skipped.
    const bool digit = ParseState::containsDigit(st.text);
    const auto acceptRange = [](const Match& m) { return m.has(4) || m.has(7) || m.has(3) || m.has(6) || m.has(1); };

    // Stage 1: a range; a bare '3-5' could be anything and is passed over.
    const auto range = digit ? p.timeRange.firstMatch(st.text, acceptRange) : std::nullopt;
    if (range) {
        std::optional<int> s = englishMinutes(range->group(2), range->group(3), range->group(4));
        std::optional<int> e = englishMinutes(range->group(5), range->group(6), range->group(7));
        if (s && e) {
            // The end's am/pm also speaks for a start without one: '1-3pm' is 13:00 to 15:00.
            if (!range->has(4) && range->has(7) && readInt(range->group(2)).value_or(99) < 12) {
                if (startsWithP(range->group(7))) {
                    if (*s + 720 < *e)
                        *s += 720;
                } else if (*s >= *e) {
                    *s += 720;
                }
            }
            if (*e <= *s) {
                if (!range->has(7) && *e < 720 && *s < *e + 720)
                    *e += 720;
                else
                    *e += 1440;
            }
        }
        if (!s)
            e.reset();
        st.startMinute = s;
        st.endMinute = e;
        st.blank(range->start(), range->end());
        return;
    }

    // Stage 2: noon and midnight.
    const QString folded = ParseState::foldCase(st.text);
    const bool noonWord = hasAny(folded, {u"noon", u"midnight"});
    if (const auto m = noonWord ? p.noonMidnight.firstMatch(st.text) : std::nullopt) {
        const int t = isWord(m->group(2), QLatin1StringView("noon")) ? 720 : 0;
        setTimeOrDeadline(st, t, m->group(1));
        st.blank(m->start(), m->end());
        return;
    }

    // Stage 3: one time; a bare number ('3', '2024') is no time.
    if (!digit)
        return;
    const auto m = p.singleTime.firstMatch(st.text, [](const Match& m) { return m.has(1) || m.has(3) || m.has(4); });
    if (!m)
        return;
    const std::optional<int> t = englishMinutes(m->group(2), m->group(3), m->group(4));
    if (!t)
        return;
    setTimeOrDeadline(st, *t, m->group(1));
    st.blank(m->start(), m->end());
}

/// The last day of a range that starts on `start`: the end day in the start's month (the next month when it
/// lies before the start's day), or in the end month of this or the next year.
std::optional<CalendarDay> rangeEnd(CalendarDay start, int endMonth, std::optional<int> endDay)
{
    if (!endDay)
        return std::nullopt;
    if (endMonth == start.month()) {
        if (*endDay < start.day())
            return DateParser::monthDay(1, *endDay, start);
        return CalendarDay::exact(start.year(), endMonth, *endDay);
    }
    for (const int year : {start.year(), start.year() + 1}) {
        if (const auto d = CalendarDay::exact(year, endMonth, *endDay); d && *d >= start)
            return d;
    }
    return std::nullopt;
}

void addRange(ParseState& st,
              const std::optional<Match>& m,
              std::optional<CalendarDay> first,
              std::optional<int> endMonth,
              std::optional<int> endDay)
{
    if (!first)
        return;
    const auto last = rangeEnd(*first, endMonth.value_or(first->month()), endDay);
    if (last && ParseState::withinRangeLimit(*first, *last))
        st.addHit(m, first, last);
}

std::optional<CalendarDay> dayInYearOrUpcoming(QStringView year, int month, int day, CalendarDay today)
{
    if (const auto y = readInt(year))
        return CalendarDay::exact(*y, month, day);
    return DateParser::upcoming(month, day, today);
}

void collectEnglishDates(ParseState& st, const EnglishPatterns& p)
{
    const QString& text = st.text;
    const CalendarDay today = st.today;
    // Necessary conditions checked before each search: a rule whose digits or words are missing cannot match.
    // Words are looked for in the case-folded text, as the patterns compare them.
    const QString folded = ParseState::foldCase(text);
    const bool digit = ParseState::containsDigit(text);
    const bool slash = has(text, u"/");
    const bool monthWord =
        digit &&
        hasAny(folded,
               {u"jan", u"feb", u"mar", u"apr", u"may", u"jun", u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"});
    const auto when = [](bool possible, const CachedRegex& re, const QString& t) {
        return possible ? re.firstMatch(t) : std::nullopt;
    };

    // 1. '5/3-5/6', '5/3-6', '12/30-1/2'.
    if (const auto m = when(digit && slash, p.numericRange, text)) {
        const auto mo = readInt(m->group(1));
        const auto d = readInt(m->group(2));
        // An end month that is there but does not read spoils the range, rather than giving way to the start's.
        const auto endMonth = readInt(m->group(3));
        if (mo && d && (endMonth || !m->has(3))) {
            auto endDay = readInt(m->group(4));
            if (!endDay)
                endDay = readInt(m->group(5));
            addRange(st, m, DateParser::upcoming(*mo, *d, today), endMonth, endDay);
        }
    }

    // 2. 'May 3-6', 'Dec 30 to Jan 2', 'June 1st through 3rd'.
    if (const auto m = when(monthWord, p.monthNameRange, text)) {
        const auto mo = monthNumber(m->group(1));
        const auto d = readInt(m->group(2));
        if (mo && d) {
            const auto endMonth = m->has(3) ? monthNumber(m->group(3)) : std::nullopt;
            addRange(st, m, DateParser::upcoming(*mo, *d, today), endMonth, readInt(m->group(4)));
        }
    }

    // 3. '2026-05-03'.
    if (const auto m = when(digit && has(text, u"-"), p.isoDate, text)) {
        const auto y = readInt(m->group(1));
        const auto mo = readInt(m->group(2));
        const auto d = readInt(m->group(3));
        st.addHit(m, y && mo && d ? CalendarDay::exact(*y, *mo, *d) : std::nullopt);
    }

    // 4. '5/3/2026', month first.
    if (const auto m = when(digit && slash, p.numericWithYear, text)) {
        const auto mo = readInt(m->group(1));
        const auto d = readInt(m->group(2));
        const auto y = readInt(m->group(3));
        st.addHit(m, y && mo && d ? CalendarDay::exact(*y, *mo, *d) : std::nullopt);
    }

    // 5. 'May 3', 'Sept. 21st, 2026'.
    if (const auto m = when(monthWord, p.monthNameDay, text)) {
        const auto mo = monthNumber(m->group(1));
        const auto d = readInt(m->group(2));
        st.addHit(m, mo && d ? dayInYearOrUpcoming(m->group(3), *mo, *d, today) : std::nullopt);
    }

    // 6. '3 May', 'the 3rd of May 2027'.
    if (const auto m = when(monthWord, p.dayMonthName, text)) {
        const auto d = readInt(m->group(1));
        const auto mo = monthNumber(m->group(2));
        st.addHit(m, mo && d ? dayInYearOrUpcoming(m->group(3), *mo, *d, today) : std::nullopt);
    }

    // 7. '5/3', month first, the next such day.
    if (const auto m = when(digit && slash, p.numericDate, text)) {
        const auto mo = readInt(m->group(1));
        const auto d = readInt(m->group(2));
        st.addHit(m, mo && d ? DateParser::upcoming(*mo, *d, today) : std::nullopt);
    }

    // 8. 'in 3 days', 'in 2 weeks', '10 days later', '1 week from now'.
    const bool dayOrWeek = digit && hasAny(folded, {u"day", u"week"});
    auto relative = when(dayOrWeek, p.inDays, text);
    if (!relative)
        relative = when(dayOrWeek, p.daysLater, text);
    if (relative) {
        const auto n = readInt(relative->group(1));
        const bool weeks = relative->group(2).startsWith(QLatin1StringView("week"), Qt::CaseInsensitive);
        st.addHit(relative, n ? std::optional(today.addDays(*n * (weeks ? 7 : 1))) : std::nullopt);
    }

    // 9. 'end of month', 'end of next month', 'month-end'.
    if (const auto m = when(has(folded, u"month"), p.monthEnd, text))
        st.addHit(m, DateParser::monthEnd(m->has(1) ? 1 : 0, today));

    // 10-12. The day after tomorrow, tomorrow, today ('tonight' sets no time).
    if (const auto m = when(has(folded, u"tomorrow"), p.dayAfterTomorrow, text))
        st.addHit(m, today.addDays(2));
    if (const auto m = when(hasAny(folded, {u"tomorrow", u"tmr"}), p.tomorrow, text))
        st.addHit(m, today.addDays(1));
    if (const auto m = when(hasAny(folded, {u"today", u"tonight"}), p.today, text))
        st.addHit(m, today);

    // 13. 'Friday', 'this Friday', 'next week Monday'.
    if (const auto m =
            when(hasAny(folded, {u"sun", u"mon", u"tue", u"wed", u"thu", u"fri", u"sat"}), p.weekday, text)) {
        const int w = weekdayNumber(m->group(2));
        std::optional<int> offset;
        if (m->has(1))
            offset = isWord(m->group(1), QLatin1StringView("next")) ? 1 : 0;
        if (w != 0)
            st.addHit(m, DateParser::weekday(w, offset, today, st.firstWeekday));
    }

    // 14-15. The week after next, next week ('next week end' is not a date).
    if (const auto m = when(has(folded, u"week") && has(folded, u"after"), p.weekAfterNext, text))
        st.addHit(m, today.addDays(14));
    if (const auto m = when(has(folded, u"next") && has(folded, u"week"), p.nextWeek, text))
        st.addHit(m, today.addDays(7));

    // 16. 'the 5th', the next day of that number.
    if (const auto m = when(digit && has(folded, u"the"), p.dayOfMonth, text)) {
        const auto d = readInt(m->group(1));
        st.addHit(m, d ? DateParser::upcomingDayOfMonth(*d, today) : std::nullopt);
    }
}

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

} // namespace

ParsedEvent EnglishDateParser::parse(const QString& text, Instant now, const AppCalendar& calendar)
{
    const EnglishPatterns& p = english();
    ParseState st(text, now, calendar);
    if (has(st.text, u"@"))
        st.cutLocation(p.location);
    readEnglishTime(st, p);
    collectEnglishDates(st, p);
    const std::optional<ParseState::Hit> hit = st.takeEarliestHit();
    QString title = st.words();
    if (hit || st.startMinute) {
        // 'Lunch with Ann at', 'on Friday': prepositions left behind by the date or time go.
        title = cleanTitle(title, p.cleanup);
    }
    return st.assemble(title, hit);
}

QList<const CachedRegex*> EnglishDateParser::patterns()
{
    return english().all();
}
