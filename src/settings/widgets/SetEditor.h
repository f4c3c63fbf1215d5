#pragma once

#include "events/CalInfo.h"
#include "settings/CalendarSet.h"
#include "shell/widgets/ShellParts.h"

#include <QUuid>
#include <QWidget>
#include <functional>

class AppModel;
class CalendarChecklist;
class ChoiceMenu;
class QLabel;
class QVBoxLayout;
class TasksModel;

/// The sections of the set editor between the name and the delete button: the calendars of the set, its task
/// lists and its two default targets. Everything is read from the stored set each time the model changes and
/// every click goes to the model at once.
class SetEditor : public QWidget {
    Q_OBJECT
public:
    /// `tasks` may be null (no task store): the task lists then show the connect hint. `recolor` opens the
    /// colour sheet of a calendar.
    SetEditor(AppModel& model,
              TasksModel* tasks,
              const QUuid& setID,
              std::function<void(const CalInfo&)> recolor,
              QWidget* parent = nullptr);

    /// The set's name as the headings show it: at most kShownName characters, a longer one cut with "…".
    static QString shownName(const QString& name);
    static constexpr int kShownName = 40;
    /// The note on calendars of the set that this computer lacks; empty when it has them all.
    static QString missingNote(const QList<CalendarRef>& setCalendars, const QList<CalInfo>& here);

    CalendarChecklist* checklist() const { return m_checklist; }
    QLabel* missingLabel() const { return m_missing; }
    ChoiceMenu* calendarMenu() const { return m_calendarMenu; }
    ChoiceMenu* taskListMenu() const { return m_taskListMenu; }

    void rebuild();

private:
    QWidget* calendarsSection(const CalendarSet& set);
    QWidget* taskListsSection(const CalendarSet& set);
    QWidget* defaultCalendarSection(const CalendarSet& set);
    QWidget* defaultTaskListSection(const CalendarSet& set);

    AppModel& m_model;
    TasksModel* m_tasks;
    QUuid m_setID;
    std::function<void(const CalInfo&)> m_recolor;
    QVBoxLayout* m_column;
    CalendarChecklist* m_checklist = nullptr;
    QLabel* m_missing = nullptr;
    ChoiceMenu* m_calendarMenu = nullptr;
    ChoiceMenu* m_taskListMenu = nullptr;
    QList<CalendarRef> m_calendarRefs;
    ShellParts::LaterRebuild m_later{this, [this] { rebuild(); }};
};
