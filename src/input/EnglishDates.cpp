#include "input/EnglishDates.h"

#include "input/DateParser.h"
#include "input/EnglishPatterns.h"
#include "input/EnglishWords.h"
#include "input/ParseState.h"

using namespace EnglishWords;

namespace {

using Match = CachedRegex::Match;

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

} // namespace

namespace EnglishDates {

void collect(ParseState& st, const EnglishPatterns& p)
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

} // namespace EnglishDates
