#pragma once

#include "settings/widgets/SettingsPane.h"

class AppModel;
class ChoiceMenu;

/// The notifications tab: the default alarms of new timed and new all-day events.
class NotificationsPane : public SettingsPane {
    Q_OBJECT
public:
    explicit NotificationsPane(AppModel& model, QWidget* parent = nullptr);

    void refresh();
    ChoiceMenu* timedMenu() const { return m_timed; }
    ChoiceMenu* allDayMenu() const { return m_allDay; }

private:
    AppModel& m_model;
    ChoiceMenu* m_timed;
    ChoiceMenu* m_allDay;
};
