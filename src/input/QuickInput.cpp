/*
 * Turns a typed line into its parts and a parsed line into display text. split() takes off the
 * calendar word, whose name target() then resolves to one calendar or to a message saying why it
 * cannot. taskRest() recognises a task line and returns what follows its task word; the parse of
 * that rest goes into taskLine(), and dueLabel() shows the result. For events, describe() builds
 * on when(), which builds on the day and time labels. Nothing is stored between calls.
 */
#include "input/QuickInput.h"

#include "core/AppLocale.h"
#include "core/DateText.h"
#include "core/L.h"

#include <QStringList>

namespace {

constexpr QChar kIdeographicSpace(0x3000);

bool isHorizontalBlank(QChar c)
{
    return c == QLatin1Char('\t') ||
           (c.isSpace() && c != QLatin1Char('\n') && c != QLatin1Char('\r') && c != QChar(0x0B) && c != QChar(0x0C) &&
            c != QChar(0x85) && c != QChar(0x2028) && c != QChar(0x2029));
}

bool isTaskSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == kIdeographicSpace || c == QLatin1Char(':') || c == QChar(0xFF1A);
}

} // namespace

QuickInput::Split QuickInput::split(const QString& input)
{
    QStringList words;
    QString word;
    for (const QChar c : input) {
        // Only these two characters separate words, so a tab stays inside its word.
        if (c == QLatin1Char(' ') || c == kIdeographicSpace) {
            if (!word.isEmpty())
                words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    for (const QString& w : words) {
        // A lone "/" is too short to name a calendar and stays in the text as an ordinary word.
        if (w.size() > 1 && (w.front() == QLatin1Char('/') || w.front() == QChar(0xFF0F))) {
            QStringList rest;
            for (const QString& other : words) {
                // Compared by value, so repeats go too, but a different "/" word stays: "/a lunch
                // /b" gives the text "lunch /b" and the name "a".
                if (other != w)
                    rest << other;
            }
            return {rest.join(QLatin1Char(' ')), w.mid(1)};
        }
    }
    return {input, std::nullopt};
}

QString QuickInput::trimHorizontal(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isHorizontalBlank(text[from]))
        ++from;
    while (to > from && isHorizontalBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

std::optional<QString> QuickInput::taskRest(const QString& input)
{
    const QString line = trimHorizontal(input);
    const QString checkMark = QStringLiteral("√");
    const QStringList words{L(QStringLiteral("タスク")),
                            QStringLiteral("todo"),
                            QStringLiteral("task"),
                            L(QStringLiteral("リマインダー")),
                            QStringLiteral("reminder"),
                            checkMark};
    for (const QString& w : words) {
        // Every line starts with an empty word, so one in the list must be passed over.
        if (w.isEmpty() || !line.startsWith(w, Qt::CaseInsensitive))
            continue;
        QString rest = line.mid(w.size());
        // The check mark may touch its text ("√milk"), but a word needs a separator after it, so
        // "tasks today" is no task line. The search ends here and does not go on to later words.
        if (w != checkMark && (rest.isEmpty() || !isTaskSeparator(rest.front())))
            return std::nullopt;
        qsizetype from = 0;
        qsizetype to = rest.size();
        while (from < to && isTaskSeparator(rest[from]))
            ++from;
        while (to > from && isTaskSeparator(rest[to - 1]))
            --to;
        rest = rest.mid(from, to - from);
        // A task word with nothing but separators behind it is no task line either.
        if (rest.isEmpty())
            return std::nullopt;
        return rest;
    }
    return std::nullopt;
}

QuickInput::TaskLine QuickInput::taskLine(const QString& rest, const ParsedEvent& parsed)
{
    TaskLine task;
    // When the whole rest was read as a date or time, no title is left, so the rest as typed
    // serves as the title.
    task.title = parsed.title.isEmpty() ? rest : parsed.title;
    // A start alone proves nothing, since ParseState::assemble() sets one even for a line that
    // names neither date nor time; such a task gets no due date.
    if (parsed.hasTime || parsed.hasDate) {
        task.due = parsed.start;
        task.hasTime = parsed.hasTime;
    }
    return task;
}

QuickInput::Target QuickInput::target(const QString& name, const QList<CalInfo>& calendars)
{
    QList<CalInfo> candidates;
    QList<CalInfo> exact;
    for (const CalInfo& c : calendars) {
        if (!c.writable || !c.ref.title.startsWith(name, Qt::CaseInsensitive))
            continue;
        // Exact titles are collected in both lists, so `exact` is always a part of `candidates`.
        candidates << c;
        if (c.ref.title.compare(name, Qt::CaseInsensitive) == 0)
            exact << c;
    }
    // One exact title beats longer ones: "/work" picks "Work" although "Work trips" begins the
    // same way.
    if (exact.size() == 1)
        return {exact.front(), std::nullopt};
    // Typing more of the name cannot tell equal titles apart, so this message lists the accounts,
    // where the one for partial matches lists the titles.
    if (exact.size() > 1) {
        QStringList accounts;
        for (const CalInfo& c : exact)
            accounts << c.ref.source;
        return {std::nullopt,
                L(QStringLiteral("「%@」という名前のカレンダーが%@つあります（%@"
                                 "）。設定の「一般」の「予定の追加先」で選択してください"),
                  name,
                  QString::number(exact.size()),
                  accounts.join(QStringLiteral("、")))};
    }
    if (candidates.size() == 1)
        return {candidates.front(), std::nullopt};
    if (candidates.size() > 1) {
        QStringList titles;
        for (const CalInfo& c : candidates)
            titles << c.ref.title;
        return {std::nullopt,
                L(QStringLiteral(
                      "「/%@」に合うカレンダーが%@つあります（%@）。カレンダーの名前をもう少し長く入力してください"),
                  name,
                  QString::number(candidates.size()),
                  titles.join(QStringLiteral("、")))};
    }
    // Calendars that cannot be written to were skipped above, so a name that fits only those ends
    // up here.
    return {std::nullopt, L(QStringLiteral("「/%@」に合う、書き込めるカレンダーがありません"), name)};
}

QString QuickInput::dayLabel(Instant date)
{
    return DateText::string(date, QStringLiteral("MM/dd（E）"));
}

QString QuickInput::timeLabel(Instant time)
{
    return DateText::string(time, QStringLiteral("H:mm"));
}

QString QuickInput::dueLabel(const TaskLine& task)
{
    if (!task.due)
        return L(QStringLiteral("なし"));
    QString text = dayLabel(*task.due);
    if (task.hasTime)
        text += QLatin1Char(' ') + timeLabel(*task.due);
    return text;
}

QString QuickInput::when(const ParsedEvent& parsed, const AppCalendar& calendar, bool markToday)
{
    if (!parsed.start)
        return QStringLiteral("—");
    const Instant start = *parsed.start;
    QString day = dayLabel(start);
    if (markToday && !parsed.hasDate)
        day += L(QStringLiteral("（今日）"));
    if (parsed.isAllDay) {
        // An all-day end from ParseState::assemble() is the last second of the last day, so days
        // are compared, not instants: a single day shows one label, and 3 to 5 May shows the 5th
        // as its end.
        if (parsed.end && calendar.startOfDay(*parsed.end) > calendar.startOfDay(start))
            return L(QStringLiteral("%@〜%@ 終日"), day, dayLabel(*parsed.end));
        return L(QStringLiteral("%@ 終日"), day);
    }
    // Only the time of the end is shown, so an event from 22:00 to 1:00 does not name its second
    // day. Without an end the start time appears twice.
    return day + QLatin1Char(' ') + timeLabel(start) + AppLocale::rangeDash() + timeLabel(parsed.end.value_or(start));
}

QString QuickInput::describe(const ParsedEvent& parsed, const AppCalendar& calendar)
{
    if (!parsed.start)
        return parsed.title;
    return when(parsed, calendar, false) + kIdeographicSpace +
           (parsed.title.isEmpty() ? L(QStringLiteral("（名称未設定）")) : parsed.title);
}
