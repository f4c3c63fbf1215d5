#include "input/EnglishPatterns.h"

#include "input/MatchStart.h"

namespace {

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

} // namespace

// clang-format off
EnglishPatterns::EnglishPatterns()
    : location{uR"((?i)@(\S+))", atSign},
    // Between two times "through"/"thru" give way to "until"/"till". "at" and "from" count only as whole words:
    // 'Chat 3-5pm' keeps its title.
    timeRange{
        u"(?i)(?<![\\d/:])(?:\\b(at|from)\\s+)?(\\d{1,2})(?::(\\d{2}))?\\s*" PLENNA_AMPM
        u"\\s*(?:-|–|—|~|to|until|till)\\s*(\\d{1,2})(?::(\\d{2}))?\\s*" PLENNA_AMPM u"(?![\\d/])",
        rangeStart},
    noonMidnight{uR"((?i)(?:\b(at|from|until|till|by)\s+)?\b(noon|midnight)\b)", noonStart},
    singleTime{
        u"(?i)(?<![\\d/:])(?:\\b(at|from|until|till|by)\\s+)?(\\d{1,2})(?::(\\d{2}))?\\s*" PLENNA_AMPM
        u"(?![\\d/]|\\s*(?:days?|weeks?|months?|people|persons?|hours?|hrs?|mins?|minutes?)\\b)",
        singleTimeStart},

    numericRange{
        u"(?i)(?:\\bon\\s+)?(?<![\\d/])(\\d{1,2})/(\\d{1,2})" PLENNA_RANGE_SEP
        u"(?:(\\d{1,2})/(\\d{1,2})|(\\d{1,2})(?=$|\\s))",
        numericStart},
    monthNameRange{
        u"(?i)(?:\\bon\\s+)?\\b" PLENNA_MONTHS u"\\.?\\s+(\\d{1,2})(?:st|nd|rd|th)?" PLENNA_RANGE_SEP
        u"(?:" PLENNA_MONTHS u"\\.?\\s+)?(\\d{1,2})(?:st|nd|rd|th)?\\b",
        monthNameStart},
    isoDate{uR"((?i)(?:\bon\s+)?\b(\d{4})-(\d{1,2})-(\d{1,2})\b)", isoStart},
    numericWithYear{uR"((?i)(?:\bon\s+)?(?<![\d/])(\d{1,2})/(\d{1,2})/(\d{4})\b)", numericStart},
    monthNameDay{
        u"(?i)(?:\\bon\\s+)?\\b" PLENNA_MONTHS u"\\.?\\s+(\\d{1,2})(?:st|nd|rd|th)?(?:,?\\s*(\\d{4}))?\\b",
        monthNameStart},
    dayMonthName{
        u"(?i)(?:\\bon\\s+)?\\b(?:the\\s+)?(\\d{1,2})(?:st|nd|rd|th)?\\s+(?:of\\s+)?" PLENNA_MONTHS
        u"\\.?(?:,?\\s*(\\d{4}))?\\b",
        dayMonthStart},
    numericDate{uR"((?i)(?:\bon\s+)?(?<![\d/])(\d{1,2})/(\d{1,2})(?![\d/]))", numericStart},
    inDays{uR"((?i)\bin\s+(\d{1,3})\s+(days?|weeks?)\b)", wordStartIn<kIn>},
    daysLater{uR"((?i)\b(\d{1,3})\s+(days?|weeks?)\s+(?:later|from\s+now)\b)", numberWordStart},
    monthEnd{uR"((?i)\bend\s+of\s+(?:the\s+|this\s+|(next)\s+)?month\b|\bmonth[-\s]end\b)",
                         wordStartIn<kEndOrMonth>},
    dayAfterTomorrow{uR"((?i)\b(?:the\s+)?day\s+after\s+tomorrow\b)", wordStartIn<kTheOrDay>},
    tomorrow{uR"((?i)\b(?:tomorrow|tmrw|tmr)\b)", wordStartIn<kT>},
    today{uR"((?i)\b(?:today|tonight)\b)", wordStartIn<kT>},
    weekday{
        uR"((?i)(?:\bon\s+)?\b(?:(next|this)\s+(?:week\s+)?)?)"
        uR"((sunday|sun|monday|mon|tuesday|tues|tue|wednesday|wed|thursday|thurs|thur|thu|friday|fri|saturday|sat)\b)",
        weekdayStart},
    weekAfterNext{uR"((?i)\b(?:the\s+)?week\s+after\s+next\b)", wordStartIn<kTheOrWeek>},
    nextWeek{uR"((?i)\bnext\s+week\b(?!\s*end))", wordStartIn<kNext>},
    dayOfMonth{uR"((?i)(?:\bon\s+)?\bthe\s+(\d{1,2})(?:st|nd|rd|th)\b)", wordStartIn<kOnOrThe>},

    cleanup{
        uR"((?i)^(?:on|at|from|until|till|by|to)(?=\s|$)\s*|\s*(?<=\s|^)(?:on|at|from|until|till|by|to|in)$)"}
{
}
// clang-format on

#undef PLENNA_MONTHS
#undef PLENNA_RANGE_SEP
#undef PLENNA_AMPM

const EnglishPatterns& EnglishPatterns::instance()
{
    static const EnglishPatterns patterns;
    return patterns;
}

QList<const CachedRegex*> EnglishPatterns::all() const
{
    return {&location,      &timeRange,       &noonMidnight,     &singleTime,   &numericRange, &monthNameRange,
            &isoDate,       &numericWithYear, &monthNameDay,     &dayMonthName, &numericDate,  &inDays,
            &daysLater,     &monthEnd,        &dayAfterTomorrow, &tomorrow,     &today,        &weekday,
            &weekAfterNext, &nextWeek,        &dayOfMonth,       &cleanup};
}
