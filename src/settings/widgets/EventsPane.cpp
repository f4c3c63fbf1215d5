/*
 * Ties each switch to one boolean of the shared preferences through a member pointer, so one loop
 * builds the switches and another refreshes them.
 */
#include "settings/widgets/EventsPane.h"

#include "core/L.h"
#include "model/AppModel.h"
#include "settings/widgets/SettingCheck.h"
#include "settings/widgets/TemplateList.h"

EventsPane::EventsPane(AppModel& model, QWidget* parent) : SettingsPane(parent), m_model(model)
{
    const std::pair<const char*, bool Prefs::*> rows[] = {
        {"月表示に終了時刻も表示", &Prefs::showEndTime},
        {"週番号を表示", &Prefs::showWeekNumbers},
        {"終わった予定を薄く表示", &Prefs::dimPast},
        {"同じ日・同じタイトルの終日予定を1つにまとめる（祝日・誕生日など）", &Prefs::mergeDuplicates},
    };
    for (const auto& [label, field] : rows) {
        // The member pointer is captured by value because the callback outlives the loop.
        auto* check = new SettingCheck(L(QString::fromUtf8(label)), false, [this, field = field](bool on) {
            m_model.setPrefs([&](Prefs& p) { p.*field = on; });
            // Reads the stored values back, so the switches show what the model kept.
            refresh();
        });
        m_checks.append({check, field});
        add(check);
    }
    addDivider();
    add(new TemplateList(m_model));
    refresh();
}

void EventsPane::refresh()
{
    const Prefs& prefs = m_model.settings().prefs;
    for (const auto& [check, field] : m_checks)
        check->setOn(prefs.*field);
}
