/*
 * Carries a task through an edit form: of() fills the draft, the form's values change, and
 * edited() lays the result over the task that was opened. The due instant is filled even without a
 * due day or time, so the two flags decide how much of it is saved.
 */
#include "tasks/TaskEditDraft.h"

namespace {

constexpr int kStartHour = 9;

QString trimmedTitle(const QString& text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    // Stops at `from`, so a title of blanks only ends as an empty string.
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

} // namespace

TaskEditDraft TaskEditDraft::of(const TaskItem& task, Instant now, const AppCalendar& calendar)
{
    TaskEditDraft d;
    d.title = task.title;
    d.notes = task.notes.value_or(QString());
    d.hasDue = task.due.has_value();
    d.hasTime = task.dueHasTime;
    d.due = task.due ? *task.due : calendar.atTime(now, kStartHour, 0, 0);
    // A time switched on later starts at 9:00.
    if (!task.dueHasTime)
        d.due = calendar.atTime(d.due, kStartHour, 0, 0);
    d.listID = task.listID;
    return d;
}

bool TaskEditDraft::canSave() const
{
    // Tests the same trimmed text that edited() stores.
    return !trimmedTitle(title).isEmpty();
}

void TaskEditDraft::setTimeShown(bool on)
{
    hasTime = on;
    if (on)
        hasDue = true;
}

bool TaskEditDraft::overdue(Instant now, const AppCalendar& calendar) const
{
    return hasDue && due < calendar.startOfDay(now);
}

TaskItem TaskEditDraft::edited(const TaskItem& opened, const AppCalendar& calendar) const
{
    const bool withTime = timeShown();
    std::optional<Instant> newDue;
    if (hasDue) {
        const DateParts p = calendar.parts(due);
        // Going back to the start of the day drops the 9:00 that of() puts into an untimed draft.
        newDue = withTime ? calendar.atTime(due, p.hour, p.minute, 0) : calendar.startOfDay(due);
    }
    // Present values, so that empty notes and no due date clear the fields.
    return opened.with({.title = trimmedTitle(title),
                        .notes = std::optional(notes.isEmpty() ? std::optional<QString>() : std::optional(notes)),
                        .due = std::optional(newDue),
                        .dueHasTime = withTime});
}
