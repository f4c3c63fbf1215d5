/*
 * Carries out menu commands that need several steps, on models and preferences passed in by the
 * caller. The two task commands first check that the task store is connected and otherwise leave
 * only an error flash. Adding a task finishes later in a callback, so its result line appears when
 * the store answers.
 */
#include "shell/MenuCommands.h"

#include "core/Edition.h"
#include "core/L.h"
#include "model/AppModel.h"
#include "settings/PrefsStore.h"
#include "tasks/TasksModel.h"

#include <QPointer>
#include <QTimer>

namespace MenuCommands {

void selectAllEvents(AppModel& model)
{
    const QList<EventInfo> shown = model.shownEvents();
    if (shown.isEmpty())
        return;
    // The current event stays primary only if it is among the shown ones; otherwise the first
    // shown event takes over. With A, B and C shown and B selected, B stays primary, the extra set
    // becomes A and C, and the message counts 3.
    const std::optional<QString> current = model.selectedEventID();
    const auto isCurrent = [&current](const EventInfo& e) { return current && e.id() == *current; };
    const EventInfo& primary = std::any_of(shown.begin(), shown.end(), isCurrent)
                                   ? *std::find_if(shown.begin(), shown.end(), isCurrent)
                                   : shown.first();
    const QString primaryID = primary.id();
    QSet<QString> extra;
    for (const EventInfo& e : shown) {
        // The primary event is kept out of the extra set, so no event is held in both.
        if (e.id() != primaryID)
            extra.insert(e.id());
    }
    model.setSelectedEventID(primaryID);
    model.setExtraSelected(extra);
    model.setFlash(Flash(
        Flash::Kind::Done,
        L(QStringLiteral("%@件の予定を選びました（Backspace で削除、Meta+Ctrl+矢印で移動、Meta+Ctrl+H で非表示、Esc "
                         "で選択を外す）"),
          QString::number(shown.size()))));
}

void duplicateAsTask(AppModel& model, TasksModel* tasks)
{
    const std::optional<EventInfo> event = model.selectedEvent();
    if (!event)
        return;
    if (!tasks || tasks->connection().state != TasksConnection::State::Connected) {
        model.setFlash(Flash(Flash::Kind::Error, Edition::tasksNotReady()));
        return;
    }
    // The target can fail to resolve even when connected; its own problem text is then shown, or a
    // general one if it gives none.
    const TargetResult target = model.taskTarget(tasks->lists());
    const std::optional<QString> listID = target.id();
    if (!listID) {
        model.setFlash(Flash(Flash::Kind::Error,
                             L(QStringLiteral("追加できませんでした: %@"),
                               target.problem().value_or(L(QStringLiteral("タスクの追加先が決まっていません"))))));
        return;
    }
    // Due on the start day, without a time, also for an event that runs past midnight.
    const Instant due = model.calendar().startOfDay(event->start);
    const QString title = event->title;
    // The callback holds the model by reference, which does not keep it alive. This pointer turns
    // null when the model is destroyed, so it must be checked before the model is touched.
    QPointer<QObject> guard(&model);
    tasks->add(title,
               event->notes.value_or(QString()),
               due,
               false,
               *listID,
               [guard, &model, tasks, title, due, id = *listID](bool added) {
                   if (!guard)
                       return;
                   if (!added) {
                       // The task store's own message says more about the failure, so it is
                       // preferred over the general text.
                       const std::optional<TasksModel::Line>& line = tasks->flash();
                       model.setFlash(Flash(Flash::Kind::Error,
                                            line ? line->text : L(QStringLiteral("タスクを追加できませんでした"))));
                       return;
                   }
                   QString listTitle;
                   // The title is looked up when the answer comes, from the lists as they are
                   // then; if the list is no longer there, the title stays empty.
                   for (const TaskList& list : tasks->lists()) {
                       if (list.id == id)
                           listTitle = list.title;
                   }
                   model.setFlash(Flash(Flash::Kind::Done,
                                        L(QStringLiteral("タスクを「%@」に追加しました: %@（期限 %@）"),
                                          listTitle,
                                          title,
                                          AppModel::dayLabel(due, model.calendar()))));
               });
}

void newTask(AppModel& model, TasksModel* tasks, PrefsStore& prefs, const std::function<void()>& relayout)
{
    if (!tasks || tasks->connection().state != TasksConnection::State::Connected) {
        model.setFlash(Flash(Flash::Kind::Error, Edition::tasksNotReady()));
        return;
    }
    // The column is opened and laid out before the sheet is asked for.
    prefs.setValue(kTasksCollapsed, false);
    if (relayout)
        relayout();
    // The zero delay runs this once control is back in the event loop. With tasks as the context
    // object, the call is dropped if tasks is destroyed first.
    QTimer::singleShot(0, tasks, [tasks] { tasks->setAddingTask(true); });
}

void flip(PrefsStore& prefs, const QString& key)
{
    // A key that was never stored reads as false, so its first flip stores true.
    prefs.setValue(key, !prefs.boolean(key));
}

} // namespace MenuCommands
