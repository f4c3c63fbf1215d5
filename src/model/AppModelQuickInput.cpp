// The quick input on the model: what the typed line parses to, where it would go, and its commit as a new event.
// Nothing is cached: every read parses the current line afresh.

#include "model/AppModel.h"

#include "core/AppLocale.h"
#include "core/Edition.h"
#include "core/L.h"
#include "core/UserError.h"
#include "input/DateParser.h"
#include "settings/TargetRule.h"
#include "tasks/TasksModel.h"

#include <QPointer>

namespace {

// A UserError carries its own text for the user; any other exception is shown through what(), read
// as UTF-8.
QString errorText(const std::exception& error)
{
    if (const auto* user = dynamic_cast<const UserError*>(&error))
        return user->text();
    return QString::fromUtf8(error.what());
}

} // namespace

QString AppModel::describeError(const std::exception& error)
{
    return errorText(error);
}

// Reads the text relative to the current clock and the app's calendar, so the same words can give
// another date on another day. English is used whenever the locale does not parse Japanese.
ParsedEvent AppModel::parseLine(const QString& text) const
{
    return DateParser::parse(text,
                             m_clock(),
                             calendar(),
                             AppLocale::parsesJapanese() ? DateParser::Language::Japanese
                                                         : DateParser::Language::English);
}

std::optional<ParsedEvent> AppModel::parsed() const
{
    // Only the text part of the split is parsed; the calendar word, if there is one, is left to
    // inputTarget(). A line with nothing else in it gives no event, and submit() then returns
    // without a message.
    const QString text = QuickInput::trimHorizontal(QuickInput::split(m_input).text);
    if (text.isEmpty())
        return std::nullopt;
    return parseLine(text);
}

std::optional<AppModel::TaskLine> AppModel::inputTask() const
{
    // taskRest decides whether the line is a task at all, and only what it returns goes to the
    // date parser.
    const std::optional<QString> rest = QuickInput::taskRest(m_input);
    if (!rest)
        return std::nullopt;
    return QuickInput::taskLine(*rest, parseLine(*rest));
}

QString AppModel::inputTaskDueLabel(const TaskLine& task)
{
    return QuickInput::dueLabel(task);
}

QString AppModel::dayLabel(Instant date, const AppCalendar&)
{
    return QuickInput::dayLabel(date);
}

QString AppModel::timeLabel(Instant time)
{
    return QuickInput::timeLabel(time);
}

QString AppModel::describe(const ParsedEvent& parsed, const AppCalendar& calendar)
{
    return QuickInput::describe(parsed, calendar);
}

// Decides where the line would go. A calendar word typed in the line comes before the defaults,
// even if it leads to a problem and not to a calendar.
AppModel::InputTarget AppModel::inputTarget() const
{
    const QuickInput::Split split = QuickInput::split(m_input);
    if (split.calWord)
        return QuickInput::target(*split.calWord, calendars());
    const TargetResult result = target();
    if (const std::optional<CalInfo> cal = targetCalendar())
        return {cal, std::nullopt};
    // Also reached when the rule gives an id that none of the loaded calendars has. The problem
    // may then be empty, which is why submit() keeps a fallback text.
    return {std::nullopt, result.problem()};
}

std::optional<CalInfo> AppModel::targetCalendar() const
{
    const std::optional<QString> id = target().id();
    if (!id)
        return std::nullopt;
    for (const CalInfo& c : calendars()) {
        if (c.id == *id)
            return c;
    }
    return std::nullopt;
}

// Resolves the list for a new task from the selected set's default and the global default. Without
// a selected set, or with one that has no default, only the global one is filled in.
TargetResult AppModel::taskTarget(const QList<TaskList>& lists) const
{
    const std::optional<CalendarSet> set = selectedSet();
    std::optional<QString> setDefault;
    if (set)
        setDefault = set->defaultTaskList;
    return TargetRule::resolve(
        setDefault, m_settings.defaultTaskList, L(QStringLiteral("タスクのリスト")), {}, [&](const QString& key) {
            // The wanted name and the titles are compared through the same listKey. Every match is
            // returned, so two lists whose titles share a key give two candidates, and the choice
            // is left to the rule.
            const QString wanted = TargetRule::listKey(key);
            QList<TargetCandidate> out;
            for (const TaskList& list : lists) {
                if (TargetRule::listKey(list.title) == wanted)
                    out << TargetCandidate{list.id, list.title, true};
            }
            return out;
        });
}

QList<TaskList> AppModel::visibleTaskLists(const QList<TaskList>& lists) const
{
    QList<TaskList> out;
    for (const TaskList& list : lists) {
        if (showsTaskList(list.title))
            out << list;
    }
    return out;
}

QList<TaskItem> AppModel::datedTasks(const QList<TaskList>& lists) const
{
    QList<TaskItem> out;
    for (const TaskList& list : visibleTaskLists(lists)) {
        for (const TaskItem& task : list.tasks) {
            if (task.due)
                out << task;
        }
    }
    return out;
}

bool AppModel::showsInTimeGrid(const TaskItem& task) const
{
    // The limit is the start of today, not the current time: at 15:00 a task due at 09:00 today
    // still shows, while one due at 23:00 yesterday does not.
    return task.dueHasTime && task.due && *task.due >= calendar().startOfDay(m_clock());
}

// Adds the typed line as an event. The input is cleared only after the source has accepted it, so
// after a missing target or a failed add the user still has the text to correct.
void AppModel::submit()
{
    const std::optional<ParsedEvent> line = parsed();
    if (!line)
        return;
    const InputTarget where = inputTarget();
    if (!where.calendar) {
        setFlash(Flash(Flash::Kind::Error,
                       L(QStringLiteral("追加できませんでした: %@"),
                         where.problem.value_or(L(QStringLiteral("追加先が決まっていません"))))));
        return;
    }
    const CalInfo& cal = *where.calendar;
    // All-day and timed events have separate alarm settings; an empty one passes no alarm value to
    // the source.
    const std::optional<int> alarm = line->isAllDay ? m_settings.prefs.alarmAllDay : m_settings.prefs.alarmTimed;
    QString id;
    try {
        id = source().add(*line, cal.id, alarm);
    } catch (const std::exception& e) {
        setFlash(Flash(Flash::Kind::Error, L(QStringLiteral("追加できませんでした: %@"), errorText(e))));
        return;
    }
    // The target may be a calendar the selected set leaves out. The message says so, since the new
    // event would otherwise seem to be missing.
    const QString note =
        visibleCalendarIDs().contains(cal.id) ? QString() : L(QStringLiteral("（このセットでは表示されません）"));
    const QString text =
        L(QStringLiteral("「%@」に追加しました%@: %@"), cal.ref.title, note, describe(*line, calendar()));
    // The undo entry needs the id returned by the add, and its key goes into the flash so that the
    // message belongs to this entry.
    const QString key = pushUndo(RemoveAgain{{AddedEvent{id}}});
    setFlash(Flash(Flash::Kind::Done, text, key));
    setInput(QString());
    // The period moves only when the new event starts outside it; a line without a start leaves it
    // where it is.
    if (line->start && !isShown(*line->start))
        setAnchor(calendar().startOfDay(*line->start));
    reloadEvents(false);
}

// Starts adding the typed line as a task and reports the outcome from a callback. Until then the
// input stays as it is.
void AppModel::submitTask(TasksModel& tasks)
{
    const std::optional<TaskLine> task = inputTask();
    if (!task)
        return;
    if (tasks.connection().state != TasksConnection::State::Connected) {
        setFlash(Flash(Flash::Kind::Error, Edition::tasksNotReady()));
        return;
    }
    const TargetResult where = taskTarget(tasks.lists());
    const std::optional<QString> listID = where.id();
    if (!listID) {
        setFlash(Flash(Flash::Kind::Error,
                       L(QStringLiteral("追加できませんでした: %@"),
                         where.problem().value_or(L(QStringLiteral("タスクの追加先が決まっていません"))))));
        return;
    }
    // A second Return on the same line would add the task twice.
    const QString typed = m_input;
    if (m_addingTaskLines.contains(typed))
        return;
    // The raw line is the key, so a different line can be sent while this one is under way. The
    // callback removes the entry on success and failure alike, which lets a failed line be sent
    // again.
    m_addingTaskLines.insert(typed);
    // Either model may be destroyed before the callback runs. It therefore holds guarded pointers
    // and its own copies of the line and list id, not references to locals of this call.
    const QPointer<AppModel> self(this);
    const QPointer<TasksModel> model(&tasks);
    const TaskLine line = *task;
    tasks.add(
        line.title, QString(), line.due, line.hasTime, *listID, [self, model, line, typed, id = *listID](bool added) {
            if (!self)
                return;
            self->m_addingTaskLines.remove(typed);
            if (!added) {
                // The tasks model's own message is preferred, with a general text if it has none
                // or is gone.
                const QString text =
                    model && model->flash() ? model->flash()->text : L(QStringLiteral("タスクを追加できませんでした"));
                self->setFlash(Flash(Flash::Kind::Error, text));
                return;
            }
            // The title is looked up when the add has finished, so a list renamed meanwhile
            // appears under the title the model then holds. The name stays empty if the list or
            // the model is gone.
            QString listName;
            if (model) {
                for (const TaskList& list : model->lists()) {
                    if (list.id == id) {
                        listName = list.title;
                        break;
                    }
                }
            }
            const QString due = line.due ? L(QStringLiteral("（期限 %@）"), inputTaskDueLabel(line)) : QString();
            self->setFlash(Flash(Flash::Kind::Done,
                                 L(QStringLiteral("タスクを「%@」に追加しました: %@%@"), listName, line.title, due)));
            // What the user typed while the add ran stays.
            if (self->m_input == typed)
                self->setInput(QString());
        });
}
