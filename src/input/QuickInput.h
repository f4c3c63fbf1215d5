#pragma once

#include "core/AppCalendar.h"
#include "core/Instant.h"
#include "events/CalInfo.h"
#include "events/ParsedEvent.h"

#include <QList>
#include <QString>
#include <optional>

/// The pure rules of the one-line quick input: the "/" calendar word, task lines, the calendar a "/" name picks
/// and the summary texts. The model feeds them its input, its calendars and its clock.
class QuickInput {
public:
    /// A line with its calendar word taken off.
    struct Split {
        /// The rest of the line; the line exactly as typed when it has no calendar word.
        QString text;
        /// The name typed after "/" or "／", without that character.
        std::optional<QString> calWord;
        bool operator==(const Split&) const = default;
    };
    /// A line that starts with a task word.
    struct TaskLine {
        QString title;
        std::optional<Instant> due;
        bool hasTime = false;
        bool operator==(const TaskLine&) const = default;
    };
    /// The calendar a line goes to, or why there is none.
    struct Target {
        std::optional<CalInfo> calendar;
        std::optional<QString> problem;
        bool operator==(const Target&) const = default;
    };

    /// Splits at spaces and ideographic spaces; the first word of more than one character that starts with "/"
    /// or "／" names the calendar, and every copy of that word leaves the text.
    static Split split(const QString& input);
    /// Without spaces, tabs and other horizontal blanks at both ends; line breaks stay.
    static QString trimHorizontal(const QString& text);
    /// What follows the task word of a task line (with the separators trimmed), or none when the line is no task
    /// line. The task words are tried in order and the first that starts the line decides.
    static std::optional<QString> taskRest(const QString& input);
    /// The task line of the rest, given the parse of that rest.
    static TaskLine taskLine(const QString& rest, const ParsedEvent& parsed);
    /// The writable calendar whose title begins with `name` (an exact title wins), or the problem.
    static Target target(const QString& name, const QList<CalInfo>& calendars);

    /// "MM/dd（E）".
    static QString dayLabel(Instant date);
    /// "H:mm".
    static QString timeLabel(Instant time);
    /// "なし", or the due day followed by the time when it has one.
    static QString dueLabel(const TaskLine& task);
    /// The day and time of a parsed line: "MM/dd（E） H:mm〜H:mm", or the days with "終日". With `markToday`, a line
    /// that named no date says "（今日）" after the day; a line without a start gives "—".
    static QString when(const ParsedEvent& parsed, const AppCalendar& calendar, bool markToday);
    /// The day and time of a parsed line followed by an ideographic space and its title.
    static QString describe(const ParsedEvent& parsed, const AppCalendar& calendar);
};
