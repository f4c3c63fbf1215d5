/*
 * Builds the context menu for one task or for a selected group and asks before deleting. build()
 * gets the group from the current selection: if it is empty, the entries act on the given task,
 * otherwise on the whole group. Entries hold copies of tasks and ids plus a guarded pointer to the
 * parent widget, because they run long after build() has returned. confirmDelete() works out the
 * group for itself, so callers pass just the task.
 */
#include "tasks/widgets/TaskMenu.h"

#include "core/L.h"
#include "model/AppModel.h"
#include "tasks/TaskActions.h"
#include "tasks/TaskColumnRules.h"
#include "tasks/widgets/TaskEditorPopover.h"

#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

// Adds the due submenu for both kinds of menu. With `many` false, the list must hold at least one
// task, since front() is read without a check.
void TaskMenu::addDueMenu(QMenu& menu, const QList<TaskItem>& tasks, AppModel& model, bool many, QWidget* anchor)
{
    QMenu* due = menu.addMenu(L(QStringLiteral("期限")));
    const AppCalendar cal = model.calendar();
    // The days are fixed when the menu is built, so an entry sets the day its label named even if
    // midnight passes while the menu is open.
    const Instant today = cal.startOfDay(model.clock()());
    const Instant monday = TaskColumnRules::nextMonday(today, cal);
    AppModel* host = &model;
    // Copies the task list: build() passes a temporary for a single task, and a reference would
    // dangle by the time an entry is pressed.
    const auto set = [host, tasks, many](std::optional<Instant> day) {
        if (many)
            TaskActions::setDueMany(tasks, day, *host);
        else
            TaskActions::setDue(tasks.front(), day, *host);
    };
    QObject::connect(due->addAction(L(QStringLiteral("今日"))), &QAction::triggered, [set, today] { set(today); });
    // The step goes through the calendar and back to the start of the day, as a day with a clock
    // change does not last 24 hours.
    const Instant tomorrow = cal.startOfDay(cal.add(CalUnit::Day, 1, today));
    QObject::connect(
        due->addAction(L(QStringLiteral("明日"))), &QAction::triggered, [set, tomorrow] { set(tomorrow); });
    QObject::connect(due->addAction(L(QStringLiteral("来週の月曜（%@）"), AppModel::dayLabel(monday, cal))),
                     &QAction::triggered,
                     [set, monday] { set(monday); });
    if (!many) {
        // Any other day is picked in the task's editor.
        QPointer<QWidget> owner(anchor);
        // If the row or chip has gone by then, the pointer is null and open() returns without
        // showing anything.
        QObject::connect(due->addAction(L(QStringLiteral("日付を選択…"))), &QAction::triggered, [host, tasks, owner] {
            TaskEditorPopover::open(*host, tasks.front(), owner);
        });
    }
    due->addSeparator();
    QAction* none = due->addAction(L(QStringLiteral("期限なし")));
    // One task with a due day is enough: with three tasks of which one has a day, the entry is
    // enabled and is applied to all three.
    none->setEnabled(std::any_of(tasks.begin(), tasks.end(), [](const TaskItem& t) { return t.due.has_value(); }));
    QObject::connect(none, &QAction::triggered, [set] { set(std::nullopt); });
}

QMenu* TaskMenu::build(const TaskItem& task, AppModel& model, const QList<TaskList>& lists, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("taskMenu"));
    AppModel* host = &model;
    const QList<TaskItem> group = TaskColumnRules::group(task, model.selectedTaskIDs(), lists);
    if (!group.isEmpty()) {
        const QString n = QString::number(group.size());
        QObject::connect(menu->addAction(L(QStringLiteral("%@件を完了にする"), n)), &QAction::triggered, [host, group] {
            TaskActions::completeMany(group, *host);
        });
        addDueMenu(*menu, group, model, true, parent);
        QMenu* to = menu->addMenu(L(QStringLiteral("リスト")));
        for (const TaskList& list : lists) {
            QAction* a = to->addAction(list.title);
            // A list is disabled only when the whole group is already in it. With two tasks in A
            // and one in B, both A and B can be chosen.
            a->setEnabled(
                std::any_of(group.begin(), group.end(), [&list](const TaskItem& t) { return t.listID != list.id; }));
            // The id is copied by value, because `list` refers to an element of the caller's list,
            // which may be gone at the press.
            QObject::connect(
                a, &QAction::triggered, [host, group, id = list.id] { TaskActions::moveMany(group, id, *host); });
        }
        menu->addSeparator();
        QPointer<QWidget> owner(parent);
        // Passes the task under the menu, not the group, which confirmDelete() reads again from
        // the selection.
        QObject::connect(menu->addAction(L(QStringLiteral("%@件を削除…"), n)),
                         &QAction::triggered,
                         [owner, task, host, lists] { confirmDelete(task, *host, lists, owner); });
        return menu;
    }
    QAction* done = menu->addAction(L(QStringLiteral("完了にする")));
    QObject::connect(done, &QAction::triggered, [host, task] { TaskActions::complete(task, *host); });
    QPointer<QWidget> anchor(parent);
    QObject::connect(menu->addAction(L(QStringLiteral("編集…"))), &QAction::triggered, [host, task, anchor] {
        TaskEditorPopover::open(*host, task, anchor);
    });
    addDueMenu(*menu, {task}, model, false, parent);
    QMenu* to = menu->addMenu(L(QStringLiteral("リスト")));
    for (const TaskList& list : lists) {
        const bool own = list.id == task.listID;
        QAction* a = to->addAction(own ? L(QStringLiteral("%@（いま）"), list.title) : list.title);
        a->setEnabled(!own);
        QObject::connect(a, &QAction::triggered, [host, task, id = list.id] { TaskActions::move(task, id, *host); });
    }
    menu->addSeparator();
    QPointer<QWidget> owner(parent);
    QObject::connect(menu->addAction(L(QStringLiteral("削除…"))), &QAction::triggered, [owner, task, host, lists] {
        confirmDelete(task, *host, lists, owner);
    });
    // Comes last so that it reaches every entry added above. Disabling the action of a submenu
    // also keeps the submenu from opening.
    if (lists.isEmpty()) {
        for (QAction* a : menu->actions())
            a->setEnabled(false);
    }
    return menu;
}

void TaskMenu::confirmDelete(const TaskItem& task, AppModel& model, const QList<TaskList>& lists, QWidget* parent)
{
    // This first reading only chooses the wording and the count in the question; what is deleted
    // is decided after the answer.
    const QList<TaskItem> group = TaskColumnRules::group(task, model.selectedTaskIDs(), lists);
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("taskDeleteConfirmation"));
    box.setIcon(QMessageBox::Warning);
    box.setText(group.isEmpty() ? L(QStringLiteral("「%@」を削除しますか？"), task.title)
                                : L(QStringLiteral("%@件のタスクを削除しますか？"), QString::number(group.size())));
    box.setInformativeText(L(QStringLiteral("%@ で元に戻せます（タイトル・メモ・期限だけを作り直します）"),
                             QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText)));
    QPushButton* remove = box.addButton(L(QStringLiteral("削除")), QMessageBox::DestructiveRole);
    box.addButton(L(QStringLiteral("キャンセル")), QMessageBox::RejectRole);
    box.exec();
    // Escape or closing the box counts as the reject button, so only a press on the delete button
    // goes on.
    if (box.clickedButton() != remove)
        return;
    // The group as it is at the press.
    const QList<TaskItem> now = TaskColumnRules::group(task, model.selectedTaskIDs(), lists);
    // exec() runs an event loop, so the selection can change while the question is open. If it
    // named three tasks and the group now has two, two are removed; an empty group leaves just
    // `task`.
    if (now.isEmpty())
        TaskActions::remove(task, model);
    else
        TaskActions::removeMany(now, model);
}
