#pragma once

#include <QList>
#include <QString>
#include <limits>
#include <optional>
#include <utility>

/// The alarm menus. Minutes are relative to the start, negative before it; for all-day events relative to
/// the start of the day.
namespace AlarmChoice {
/// Alarms the menu cannot show as one entry (several, or at a fixed date); writes leave them alone.
inline constexpr int keep = std::numeric_limits<int>::min();
/// Tag of the menu entry that opens the custom-alarm popover; never stored in a draft.
inline constexpr int customMenu = keep + 1;

using Entry = std::pair<std::optional<int>, QString>;
/// The menu for timed events (eight entries, the first "なし").
const QList<Entry>& timed();
/// The menu for all-day events (four entries, the first "なし").
const QList<Entry>& allDay();
/// The text for an alarm value ("2時間前", "前日 8:00", "そのまま（細かい設定）").
QString label(std::optional<int> minutes, bool allDay);
} // namespace AlarmChoice
