#pragma once

#include "tasks/TaskItem.h"
#include "tasks/TaskList.h"

#include <QList>

class AppModel;
class QMenu;
class QWidget;

/// The context menu of a task, or of the selected tasks when the task is one of several selected, and the
/// confirmation before deleting them.
class TaskMenu {
public:
    /// A new menu (owned by `parent`) whose entries start the task actions.
    static QMenu* build(const TaskItem& task, AppModel& model, const QList<TaskList>& lists, QWidget* parent);
    /// Asks before deleting the task (or its group) and deletes when the user agrees.
    static void confirmDelete(const TaskItem& task, AppModel& model, const QList<TaskList>& lists, QWidget* parent);

private:
    static void addDueMenu(QMenu& menu, const QList<TaskItem>& tasks, AppModel& model, bool many, QWidget* anchor);
};
