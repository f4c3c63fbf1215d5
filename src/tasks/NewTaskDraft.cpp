/*
 * Keeps the day and time choices of a new task consistent and turns them into the due value to
 * store. Days are cut to their start in the given calendar, so chosenDay() can compare them with
 * ==; callers should pass the same calendar throughout.
 */
#include "tasks/NewTaskDraft.h"

NewTaskDraft NewTaskDraft::startingOn(Instant now, const AppCalendar& calendar)
{
    NewTaskDraft d;
    d.due = calendar.startOfDay(now);
    return d;
}

QString NewTaskDraft::trimmedTitle(const QString& title)
{
    const auto blank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    qsizetype from = 0;
    qsizetype to = title.size();
    while (from < to && blank(title[from]))
        ++from;
    while (to > from && blank(title[to - 1]))
        --to;
    return title.mid(from, to - from);
}

bool NewTaskDraft::canSave() const
{
    return !trimmedTitle(title).isEmpty() && !listID.isEmpty();
}

void NewTaskDraft::setDue(int days, Instant now, const AppCalendar& calendar)
{
    due = calendar.add(CalUnit::Day, days, calendar.startOfDay(now));
    hasDue = true;
}

void NewTaskDraft::pickDay(Instant day, const AppCalendar& calendar)
{
    due = calendar.startOfDay(day);
    hasDue = true;
}

void NewTaskDraft::setTimed(bool on, Instant now, const AppCalendar& calendar)
{
    // Switching off leaves hour, minute and the due day alone, so switching on again brings the
    // same time back.
    hasTime = on;
    if (on && !hasDue)
        setDue(0, now, calendar);
}

void NewTaskDraft::pickTime(int h, int m, Instant now, const AppCalendar& calendar)
{
    hour = h;
    minute = m;
    hasTime = true;
    if (!hasDue)
        setDue(0, now, calendar);
}

std::optional<int> NewTaskDraft::chosenDay(Instant now, const AppCalendar& calendar) const
{
    if (!hasDue)
        return -1;
    const Instant today = calendar.startOfDay(now);
    if (due == today)
        return 0;
    // One calendar day is added rather than 24 hours, so tomorrow is still recognised when the
    // clocks change. The result is -1 without a due day, 0 for today, 1 for tomorrow and empty
    // for, say, three days ahead.
    if (due == calendar.add(CalUnit::Day, 1, today))
        return 1;
    return std::nullopt;
}

std::optional<Instant> NewTaskDraft::dueValue(const AppCalendar& calendar) const
{
    if (!hasDue)
        return std::nullopt;
    if (!withTime())
        return due;
    return calendar.atTime(due, hour, minute, 0);
}
