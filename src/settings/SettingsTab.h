#pragma once

#include <QList>
#include <QString>
#include <optional>

/// The tabs of the settings window, in the order of its tab bar. Raw values name them in stored routes and in
/// automation runs.
enum class SettingsTab { General, Events, Sets, Appearance, Notifications, Account };

namespace SettingsTabs {

/// Every tab, in declaration order.
QList<SettingsTab> allCases();
/// The tabs the tab bar offers: a tab whose pane has not been built is left out rather than shown empty.
QList<SettingsTab> offered();
QString rawValue(SettingsTab tab);
/// None for any other text.
std::optional<SettingsTab> fromRaw(const QString& raw);
QString label(SettingsTab tab);
/// The icon font's glyph name.
QString icon(SettingsTab tab);

} // namespace SettingsTabs
