#pragma once

#include "core/Instant.h"
#include "events/ParsedEvent.h"
#include "input/CachedRegex.h"
#include "input/CalendarDay.h"

#include <QString>
#include <QVarLengthArray>

#include <optional>

class AppCalendar;

/// The working state of one parse, shared by the Japanese and the English rule sets: the normalised line as
/// the steps blank it, today, the times read and the candidate dates found. Its steps are the parts of the frame
/// that both languages run the same way.
struct ParseState {
    /// A candidate date found by one date rule: the span it matched, the day and, for a range, its last day.
    struct Hit {
        int start = 0;
        int end = 0;
        CalendarDay day;
        std::optional<CalendarDay> last;
    };

    /// Normalises `line` and works out today in `calendar`.
    ParseState(const QString& line, Instant now, const AppCalendar& calendar);

    const AppCalendar& calendar;
    QString text;
    CalendarDay today;
    int firstWeekday = 1;
    std::optional<QString> location;
    /// Start and end of the time in minutes after midnight of the day (the end may run into the next days).
    std::optional<int> startMinute;
    std::optional<int> endMinute;
    QVarLengthArray<Hit, 16> hits;

    /// Replaces the span with one space, so the words on both sides stay apart.
    void blank(int start, int end);
    /// Records a hit when the rule matched and its day exists.
    void addHit(const std::optional<CachedRegex::Match>& match,
                const std::optional<CalendarDay>& day,
                const std::optional<CalendarDay>& last = std::nullopt);
    /// The hit that starts first (the earlier rule on a tie); its span is blanked, the others stay.
    std::optional<Hit> takeEarliestHit();
    /// Cuts "@place" (the first match of `pattern`, place in group 1) out of the text.
    void cutLocation(const CachedRegex& pattern);
    /// The remaining words, split at the space character only and joined by single spaces.
    QString words() const;
    /// The words of `text`, as words() gives them.
    static QString joinWords(const QString& text);
    ParsedEvent assemble(const QString& title, const std::optional<Hit>& hit) const;

    /// Whether the text holds a decimal digit of any script (what "\\d" matches). The rules test such cheap
    /// necessary conditions before they search, so a line without digits skips every pattern that needs one.
    static bool containsDigit(const QString& text);
    /// Whether `needle` occurs in `text`: a plain scan, cheaper than the general search for the short lines and
    /// short words the rules test.
    static bool contains(QStringView text, QStringView needle);
    /// Full Unicode case folding, as case-insensitive patterns compare: a word a "(?i)" pattern matches appears,
    /// folded, in the folded text.
    static QString foldCase(const QString& text);

    /// A run of ASCII digits as a number; nothing for anything else (other scripts' digits included).
    static std::optional<int> readInt(QStringView digits);
    /// Whether a range of days is short enough to be read as one: at most 62 days from first to last.
    static bool withinRangeLimit(CalendarDay first, CalendarDay last);

private:
    Instant at(CalendarDay day, int minutes) const;
};
