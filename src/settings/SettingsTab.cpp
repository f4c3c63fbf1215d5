/*
 * One table holds every tab's raw name, label and icon. The lookups index it by the enum's value,
 * while fromRaw() searches it by text.
 */
#include "settings/SettingsTab.h"

#include "core/L.h"

namespace SettingsTabs {

namespace {

struct Row {
    SettingsTab tab;
    const char* raw;
    const char* label;
    const char* icon;
};

// The rows must stand in the enum's declaration order, because row() uses the value as an index:
// Sets is 2 and finds the third row. A new tab needs its row at the same position.
constexpr Row kRows[] = {
    {SettingsTab::General, "general", "一般", "settings"},
    {SettingsTab::Events, "events", "予定とタスク", "event_note"},
    {SettingsTab::Sets, "sets", "カレンダーとリスト", "calendar_month"},
    {SettingsTab::Appearance, "appearance", "外観", "palette"},
    {SettingsTab::Notifications, "notifications", "通知", "notifications"},
    {SettingsTab::Account, "account", "許可", "lock"},
};

const Row& row(SettingsTab tab)
{
    return kRows[static_cast<int>(tab)];
}

} // namespace

QList<SettingsTab> allCases()
{
    QList<SettingsTab> out;
    for (const Row& r : kRows)
        out.append(r.tab);
    return out;
}

QList<SettingsTab> offered()
{
    return allCases();
}

QString rawValue(SettingsTab tab)
{
    return QString::fromLatin1(row(tab).raw);
}

std::optional<SettingsTab> fromRaw(const QString& raw)
{
    for (const Row& r : kRows) {
        // The match is exact, so "Sets" with a capital gives none.
        if (raw == QLatin1String(r.raw))
            return r.tab;
    }
    return std::nullopt;
}

QString label(SettingsTab tab)
{
    return LIn("tab", QString::fromUtf8(row(tab).label));
}

QString icon(SettingsTab tab)
{
    return QString::fromLatin1(row(tab).icon);
}

} // namespace SettingsTabs
