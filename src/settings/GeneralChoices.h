#pragma once

#include "settings/HotKeyChoice.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

/// The entries of the general tab's menus: each a value and its label, in menu order.
namespace GeneralChoices {

template <typename T> using Entry = std::pair<T, QString>;

/// "45分", "1時間", "1時間30分", "2時間": a length in whole minutes.
QString duration(int minutes);
/// 15, 30, 45, 60, 90 and 120 minutes.
QList<Entry<int>> durations();
/// Monday (2), Sunday (1), Saturday (7).
QList<Entry<int>> weekStarts();
/// The hours 0 to 23 as "0:00" … "23:00".
QList<Entry<int>> dayStartHours();
/// The standard height first (none), then 6, 8, 10, 12, 16 and 24 hours.
QList<Entry<std::optional<int>>> visibleHours();
/// The four global keys with the Linux key texts.
QList<Entry<HotKeyChoice>> hotKeys();

} // namespace GeneralChoices
