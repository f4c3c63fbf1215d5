#pragma once

#include "shell/widgets/ShellParts.h"

#include <QDialog>

class AppModel;
class CalendarChecklist;
class QLabel;
class QVBoxLayout;
class TasksModel;

/// The sheet in which the user picks the calendars and task lists that the selected set shows, and reorders
/// accounts and calendars. With no set selected only reordering is possible. Every click is stored at once.
class VisibleCalendarsSheet : public QDialog {
    Q_OBJECT
public:
    /// `tasks` may be null: the task lists are then left out.
    VisibleCalendarsSheet(AppModel& model, TasksModel* tasks, QWidget* parent = nullptr);

    /// Shows the sheet over `window`; it goes away when closed.
    static VisibleCalendarsSheet* open(AppModel& model, QWidget* window);

    /// The explanation under the title, which depends on whether a set is selected.
    QString explanation() const;
    CalendarChecklist* checklist() const { return m_checklist; }
    /// The task-list section, present while the task store is connected.
    QWidget* taskListsSection() const { return m_taskLists; }

private:
    void rebuild();

    AppModel& m_model;
    TasksModel* m_tasks;
    QLabel* m_explanation = nullptr;
    QVBoxLayout* m_content = nullptr;
    CalendarChecklist* m_checklist = nullptr;
    QWidget* m_taskLists = nullptr;
    ShellParts::LaterRebuild m_later{this, [this] { rebuild(); }};
};
