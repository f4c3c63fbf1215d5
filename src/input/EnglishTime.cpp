#include "input/EnglishTime.h"

#include "input/EnglishPatterns.h"
#include "input/EnglishWords.h"
#include "input/ParseState.h"

#include <algorithm>

using namespace EnglishWords;

namespace {

using Match = CachedRegex::Match;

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

} // namespace

namespace EnglishTime {

void read(ParseState& st, const EnglishPatterns& p)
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

} // namespace EnglishTime
