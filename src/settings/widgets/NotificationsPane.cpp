/*
 * Shows two alarm menus filled from the tables in AlarmChoice. A pick is converted to optional
 * minutes, written to Prefs and read back by refresh(), which selects the stored values in both
 * menus.
 */
#include "settings/widgets/NotificationsPane.h"

#include "core/L.h"
#include "events/AlarmChoice.h"
#include "model/AppModel.h"
#include "settings/widgets/ChoiceMenu.h"
#include "settings/widgets/SettingRow.h"

namespace {

// An alarm of 0 minutes and no alarm must stay apart: optional(0) gives a valid QVariant(0),
// nullopt an invalid one.
QVariant tag(const std::optional<int>& minutes)
{
    return minutes ? QVariant(*minutes) : QVariant();
}

QList<std::pair<QVariant, QString>> entries(const QList<AlarmChoice::Entry>& table)
{
    QList<std::pair<QVariant, QString>> out;
    for (const auto& [minutes, label] : table)
        out.append({tag(minutes), label});
    return out;
}

// The inverse of tag(). It tests validity first, because toInt() on an invalid QVariant gives 0
// and would turn "none" into an alarm.
std::optional<int> minutes(const QVariant& v)
{
    return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
}

} // namespace

NotificationsPane::NotificationsPane(AppModel& model, QWidget* parent) : SettingsPane(parent), m_model(model)
{
    addNote(L(QStringLiteral("新しく作る予定に、この通知を付けます（ダブルクリック・ドラッグ・1行で追加）。"
                             "今ある予定は変更しません。")));
    m_timed = new ChoiceMenu([this](const QVariant& v) {
        m_model.setPrefs([&](Prefs& p) { p.alarmTimed = minutes(v); });
        refresh();
    });
    m_timed->setEntries(entries(AlarmChoice::timed()));
    add(new SettingRow(L(QStringLiteral("時刻のある予定")), std::nullopt, m_timed));
    m_allDay = new ChoiceMenu([this](const QVariant& v) {
        m_model.setPrefs([&](Prefs& p) { p.alarmAllDay = minutes(v); });
        refresh();
    });
    m_allDay->setEntries(entries(AlarmChoice::allDay()));
    add(new SettingRow(L(QStringLiteral("終日の予定")), std::nullopt, m_allDay));
    // Runs after both menus exist, since refresh() selects in both.
    refresh();
}

void NotificationsPane::refresh()
{
    const Prefs& prefs = m_model.settings().prefs;
    m_timed->select(tag(prefs.alarmTimed));
    m_allDay->select(tag(prefs.alarmAllDay));
}
