#pragma once

#include "settings/widgets/SettingsPane.h"

class AppModel;
class SettingCheck;
struct Prefs;

/// The events tab: four display switches of the shared preferences.
class EventsPane : public SettingsPane {
    Q_OBJECT
public:
    explicit EventsPane(AppModel& model, QWidget* parent = nullptr);

    void refresh();

private:
    AppModel& m_model;
    QList<std::pair<SettingCheck*, bool Prefs::*>> m_checks;
};
