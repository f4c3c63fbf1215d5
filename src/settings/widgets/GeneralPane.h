#pragma once

#include "events/CalendarRef.h"
#include "settings/widgets/SettingsPane.h"

#include <QList>

class AppModel;
class ChoiceMenu;
class QCheckBox;
class SettingRow;
class TasksModel;

/// The general tab: default targets, event length, week start, day start, visible hours, the second time zone
/// and the settings transfer row. Every control reads the model when drawn and writes through one operation.
class GeneralPane : public SettingsPane {
    Q_OBJECT
public:
    /// `tasks` may be null (no task model): the task menu then offers only what is stored.
    GeneralPane(AppModel& model, TasksModel* tasks, QWidget* parent = nullptr);

    /// Reads every value again from the models.
    void refresh();

private:
    void refreshCalendars();
    void refreshTaskLists();
    /// The mini window's tray item and global key, with what became of the key.
    void addMiniRows();
    void refreshMiniRows();

    AppModel& m_model;
    TasksModel* m_tasks;
    ChoiceMenu* m_calendar;
    QList<CalendarRef> m_calendarRefs;
    ChoiceMenu* m_taskList;
    SettingRow* m_taskRow;
    ChoiceMenu* m_duration;
    ChoiceMenu* m_weekStart;
    ChoiceMenu* m_dayStart;
    ChoiceMenu* m_visibleHours;
    ChoiceMenu* m_zone;
    QCheckBox* m_menuBar = nullptr;
    ChoiceMenu* m_hotKey = nullptr;
    SettingRow* m_hotKeyRow = nullptr;
};
