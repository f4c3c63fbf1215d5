#pragma once

#include <QList>
#include <QString>
#include <optional>

/// The calendar pane's modes, in the order of the mode switch. Raw values "day" … "list" (case-sensitive).
enum class ViewMode { Day, Week, Month, Quarter, Year, List };

namespace ViewModes {
QList<ViewMode> allCases();
QString rawValue(ViewMode m);
std::optional<ViewMode> fromRaw(const QString& raw);
QString label(ViewMode m);
/// "⌘" and the mode's position in the switch, as the shortcut hint shows it on this platform ("Ctrl+2").
QString keyHint(ViewMode m);
/// Month and quarter are drawn as a month grid.
bool isGrid(ViewMode m);
} // namespace ViewModes
