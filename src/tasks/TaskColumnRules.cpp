/*
 * Works out row order, due text and selection changes for task rows from its arguments alone. No
 * state is kept between calls, so the caller holds the selection and passes it back in for the
 * next click. Day arithmetic goes through the given calendar, which compares days by their start.
 */
#include "tasks/TaskColumnRules.h"

#include "core/L.h"
#include "input/QuickInput.h"

#include <algorithm>

namespace {

QList<TaskItem> byPosition(QList<TaskItem> tasks)
{
    // Stable, so tasks with equal positions keep the order they came in.
    std::stable_sort(
        tasks.begin(), tasks.end(), [](const TaskItem& a, const TaskItem& b) { return a.position < b.position; });
    return tasks;
}

} // namespace

QList<TaskItem> TaskColumnRules::ordered(const QList<TaskItem>& tasks)
{
    QList<TaskItem> parents;
    for (const TaskItem& t : tasks) {
        if (!t.parentID)
            parents << t;
    }
    parents = byPosition(parents);
    QSet<QString> parentIDs;
    for (const TaskItem& p : parents)
        parentIDs.insert(p.id);
    QList<TaskItem> out;
    for (const TaskItem& p : parents) {
        out << p;
        QList<TaskItem> children;
        for (const TaskItem& t : tasks) {
            if (t.parentID == p.id)
                children << t;
        }
        out << byPosition(children);
    }
    // Also catches a task whose parent is itself a child, since the set holds only top-level ids;
    // without this pass such rows would be lost.
    for (const TaskItem& t : tasks) {
        if (t.parentID && !parentIDs.contains(*t.parentID))
            out << t;
    }
    return out;
}

std::optional<TaskColumnRules::DueLine>
TaskColumnRules::dueLine(const TaskItem& task, Instant now, const AppCalendar& calendar)
{
    if (!task.due)
        return std::nullopt;
    const Instant today = calendar.startOfDay(now);
    const Instant day = calendar.startOfDay(*task.due);
    QString text;
    if (day == today)
        text = L(QStringLiteral("今日"));
    else if (day == calendar.startOfDay(calendar.add(CalUnit::Day, 1, today)))
        text = L(QStringLiteral("明日"));
    else
        text = QuickInput::dayLabel(*task.due);
    if (task.dueHasTime)
        text += QLatin1Char(' ') + QuickInput::timeLabel(*task.due);
    // Compared with the start of today, not with now: at 15:00 a task due today at 9:00 is not
    // late.
    return DueLine{L(QStringLiteral("%@まで"), text), *task.due < today};
}

TaskColumnRules::Selected
TaskColumnRules::click(const Selected& before, const QString& id, Click kind, const QStringList& order)
{
    switch (kind) {
    case Click::Plain:
        return {{}, id};
    case Click::Toggle: {
        QSet<QString> ids = before.ids;
        if (!ids.remove(id))
            ids.insert(id);
        // The anchor moves to the clicked row even when the click deselected it.
        return {ids, id};
    }
    case Click::Range: {
        // Without an anchor the row is its own anchor, but a range needs one set by a plain or toggling click.
        const qsizetype a = order.indexOf(before.anchor.value_or(id));
        const qsizetype b = order.indexOf(id);
        if (a < 0 || b < 0)
            return {{id}, id};
        QSet<QString> ids;
        // With rows A to E and anchor B, a click on D selects B, C and D; min and max let the
        // click lie above the anchor too.
        for (qsizetype i = std::min(a, b); i <= std::max(a, b); ++i)
            ids.insert(order.at(i));
        // The anchor stays, so the next range click starts from the same row.
        return {ids, before.anchor};
    }
    }
    return before;
}

Instant TaskColumnRules::nextMonday(Instant today, const AppCalendar& calendar)
{
    constexpr int kMonday = 2;
    // Weekday 4 gives (2 - 4 + 7) % 7 = 5 days. Adding 7 keeps the dividend from going negative.
    const int ahead = (kMonday - calendar.parts(today).weekday + 7) % 7;
    return calendar.startOfDay(calendar.add(CalUnit::Day, ahead == 0 ? 7 : ahead, today));
}

QList<TaskItem>
TaskColumnRules::group(const TaskItem& task, const QSet<QString>& selected, const QList<TaskList>& lists)
{
    if (selected.size() < 2 || !selected.contains(task.id))
        return {};
    QList<TaskItem> out;
    for (const TaskList& list : lists) {
        for (const TaskItem& t : list.tasks) {
            if (selected.contains(t.id))
                out << t;
        }
    }
    // Counted again because a selected id may be in none of the lists.
    return out.size() < 2 ? QList<TaskItem>() : out;
}
