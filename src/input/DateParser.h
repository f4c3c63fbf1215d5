#pragma once

#include "core/Instant.h"
#include "events/ParsedEvent.h"
#include "input/CalendarDay.h"

#include <QList>
#include <QString>

#include <optional>

class AppCalendar;
class CachedRegex;

/// Reads one line of free text ("明日15時 打ち合わせ @仙台") into a `ParsedEvent`: the date, the time or time
/// range, an "@" place and the remaining words as the title.
///
/// A pure function of the text, the clock reading and the calendar: it keeps no state, may run on any thread and
/// never fails. Whatever no rule can read (an impossible date, a number that does not read, an over-long range)
/// is simply not recognised and stays in the title. This class holds the frame, the Japanese rules and the day
/// helpers that both languages use; EnglishDateParser holds the English rules.
class DateParser {
public:
    enum class Language { Japanese, English };

    /// Length of a timed result whose end is missing or not after its start, in seconds.
    static constexpr double kDefaultDuration = 3600;
    /// The characters of a line that the rules read; the rest of a longer line is title only. A quick-input line
    /// is a few dozen characters; this keeps the cost of a pasted page that of a long line.
    static constexpr qsizetype kParsedLength = 1000;

    /// `now` is the model's clock reading and `calendar` the model's calendar (its zone decides the days, its
    /// first weekday where a week begins). The searches of one line draw on one ParseBudget, so any line ends in
    /// a bounded number of steps.
    static ParsedEvent
    parse(const QString& text, Instant now, const AppCalendar& calendar, Language language = Language::Japanese);

    /// Full-width ASCII forms become ASCII, the full-width tilde becomes "〜", and every run of blanks (tabs, line
    /// breaks, the ideographic space and every other Unicode blank) one space.
    static QString normalize(const QString& text);

    /// Day helpers. None rolls an impossible date into the next month: they give nothing instead.
    /// The day this year when it is not past, else next year.
    static std::optional<CalendarDay> upcoming(int month, int day, CalendarDay today);
    /// The day of the month `offset` months after today's month; may lie in the past.
    static std::optional<CalendarDay> monthDay(int offset, int day, CalendarDay today);
    /// The last day of the month `offset` months after today's month.
    static CalendarDay monthEnd(int offset, CalendarDay today);
    /// With a week offset: that weekday in the week `offset` weeks after the current one (weeks begin on
    /// `firstWeekday`). Without: the next such weekday, today included.
    static CalendarDay weekday(int weekday, std::optional<int> weekOffset, CalendarDay today, int firstWeekday);
    /// The next day numbered `day` on or after today within twelve months.
    static std::optional<CalendarDay> upcomingDayOfMonth(int day, CalendarDay today);

    /// Every pattern of the Japanese rule set (they are compiled once, on first use).
    static QList<const CachedRegex*> patterns();

    /// Where the title-only rest of a line begins: its length when it is within kParsedLength; else the last blank
    /// within the limit (or the limit, when there is none in its second half).
    static qsizetype titleOnlyFrom(const QString& text);

private:
    static ParsedEvent parseJapanese(const QString& text, Instant now, const AppCalendar& calendar);
};
