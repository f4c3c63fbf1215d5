#pragma once

#include <QList>
#include <QString>
#include <optional>

/// The global hot key of the mini window. Stored by raw value under "hotKey".
enum class HotKeyChoice { None, CtrlOptSpace, CtrlOptC, CtrlOptCmdSpace };

namespace HotKeyChoices {
QList<HotKeyChoice> allCases();
QString rawValue(HotKeyChoice c);
/// None for any text but the four raw values.
std::optional<HotKeyChoice> fromRaw(const QString& raw);
} // namespace HotKeyChoices
