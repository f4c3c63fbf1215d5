/*
 * Carries a line from its typed form to a ParsedEvent. The constructor normalises the line and
 * fixes today; after that, dates are collected with addHit(), and each piece that has been used is
 * blanked out of `text`, so words() returns what is left over. takeEarliestHit() chooses the date,
 * and assemble() joins it with the stored times and place, so those must be set before it is
 * called. The static helpers keep no state and work on whatever text they are given.
 */
#include "input/ParseState.h"

#include "core/AppCalendar.h"
#include "input/DateParser.h"

#include <QStringList>

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace {

constexpr int kMaxRangeDays = 62;

} // namespace

ParseState::ParseState(const QString& line, Instant now, const AppCalendar& cal)
    : calendar(cal), text(DateParser::normalize(line)), firstWeekday(cal.firstWeekday())
{
    const DateParts p = cal.parts(now);
    today = CalendarDay::exact(p.year, p.month, p.day).value_or(CalendarDay());
}

void ParseState::blank(int start, int end)
{
    // The text changes length here: blanking 5 to 10 removes four characters. Positions beyond the
    // span that were found earlier no longer fit the text afterwards.
    text.replace(start, end - start, QLatin1Char(' '));
}

void ParseState::addHit(const std::optional<CachedRegex::Match>& match,
                        const std::optional<CalendarDay>& day,
                        const std::optional<CalendarDay>& last)
{
    if (match && day)
        hits.append(Hit{match->start(), match->end(), *day, last});
}

std::optional<ParseState::Hit> ParseState::takeEarliestHit()
{
    if (hits.isEmpty())
        return std::nullopt;
    const Hit* best = &hits.front();
    for (const Hit& h : hits) {
        // Strictly less, so that of two hits with the same start the one added first is kept.
        if (h.start < best->start)
            best = &h;
    }
    const Hit chosen = *best;
    blank(chosen.start, chosen.end);
    return chosen;
}

void ParseState::cutLocation(const CachedRegex& pattern)
{
    if (const auto m = pattern.firstMatch(text)) {
        // The place is copied out before blank() changes the text that the match was found in.
        location = m->group(1).toString();
        blank(m->start(), m->end());
    }
}

QString ParseState::words() const
{
    return joinWords(text);
}

QString ParseState::joinWords(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && text.at(i) == QLatin1Char(' '))
            ++i;
        const qsizetype begin = i;
        while (i < n && text.at(i) != QLatin1Char(' '))
            ++i;
        if (i > begin) {
            if (!out.isEmpty())
                out += QLatin1Char(' ');
            out += QStringView(text).mid(begin, i - begin);
        }
    }
    return out;
}

Instant ParseState::at(CalendarDay day, int minutes) const
{
    // From the calendar's fields, not by adding elapsed minutes to midnight: 15:00 stays 15:00 on a day that
    // daylight saving makes 23 or 25 hours long, and a skipped wall time becomes the next valid one.
    const CalendarDay d = day.addDays(minutes / 1440);
    // A time past midnight moves the day on: 1500 minutes (25:00) gives 1500 / 1440 = 1 day and
    // 1500 % 1440 = 60, so 1:00 on the next day.
    const int m = minutes % 1440;
    return calendar.date(d.year(), d.month(), d.day(), m / 60, m % 60);
}

ParsedEvent ParseState::assemble(const QString& title, const std::optional<Hit>& hit) const
{
    ParsedEvent r;
    r.title = title;
    r.location = location;
    r.hasDate = hit.has_value();
    const CalendarDay base = hit ? hit->day : today;
    const CalendarDay lastDay = hit && hit->last ? *hit->last : base;
    // Without a start time the event is all-day, even if an end time was stored.
    if (!startMinute) {
        r.isAllDay = true;
        r.start = at(base, 0);
        // The last second of the last day, found from the next day's start so that short and long days end
        // where they really end.
        r.end = at(lastDay.addDays(1), 0).addMs(-1000);
        return r;
    }
    const Instant start = at(base, *startMinute);
    const Instant fallback = start.addSecs(DateParser::kDefaultDuration);
    r.start = start;
    r.hasTime = true;
    if (endMinute) {
        const Instant candidate = at(lastDay, *endMinute);
        // An end that is not after the start gives way to the default duration. For 22:00 to 9:00
        // the next morning, endMinute has to be 1980 (33:00); a plain 540 would lie before the
        // start.
        r.end = candidate > start ? candidate : fallback;
    } else if (hit && hit->last) {
        // A range of days with only a start time ends on its last day, the default duration after
        // that same time of day.
        r.end = at(*hit->last, *startMinute).addSecs(DateParser::kDefaultDuration);
    } else {
        r.end = fallback;
    }
    return r;
}

std::optional<int> ParseState::readInt(QStringView digits)
{
    // Nine digits reach at most 999,999,999, which fits an int, while ten could overflow. Leading
    // zeros count towards the nine.
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    int v = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

// The first day is not counted in the difference, so a range of 63 dates still passes. Only the
// length is judged: a `last` before `first` gives a negative number and passes too.
bool ParseState::withinRangeLimit(CalendarDay first, CalendarDay last)
{
    // Counted in calendar days rather than elapsed seconds, so a range over a daylight-saving change is judged
    // like any other.
    return last.serial() - first.serial() <= kMaxRangeDays;
}

bool ParseState::containsDigit(const QString& text)
{
    const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
    const int32_t n = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < n;) {
        const char16_t u = s[i];
        if (u < 0x80) {
            if (u >= '0' && u <= '9')
                return true;
            ++i;
            continue;
        }
        UChar32 c;
        // Joins a surrogate pair into one character and moves `i` past it, so digits outside the
        // first plane are found as well.
        U16_NEXT(s, i, n, c);
        if (u_isdigit(c))
            return true;
    }
    return false;
}

QString ParseState::foldCase(const QString& text)
{
    // Folding can lengthen a text ("ß" becomes "ss"), so a little spare room usually saves the
    // second attempt.
    QString out(text.size() + 8, Qt::Uninitialized);
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t n = u_strFoldCase(reinterpret_cast<char16_t*>(out.data()),
                                        static_cast<int32_t>(out.size()),
                                        reinterpret_cast<const char16_t*>(text.utf16()),
                                        static_cast<int32_t>(text.size()),
                                        U_FOLD_CASE_DEFAULT,
                                        &status);
        // On overflow ICU still returns the full length needed, so the second attempt has a buffer
        // that fits.
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(n);
            continue;
        }
        if (U_FAILURE(status))
            return text.toCaseFolded();
        out.truncate(n);
        return out;
    }
    return text.toCaseFolded();
}

bool ParseState::contains(QStringView text, QStringView needle)
{
    const qsizetype m = needle.size();
    if (m == 0)
        return true;
    // Negative when the needle is longer than the text, in which case the loop never runs.
    const qsizetype last = text.size() - m;
    const char16_t* t = text.utf16();
    const char16_t* w = needle.utf16();
    for (qsizetype i = 0; i <= last; ++i) {
        if (t[i] != w[0])
            continue;
        qsizetype k = 1;
        while (k < m && t[i + k] == w[k])
            ++k;
        if (k == m)
            return true;
    }
    return false;
}
