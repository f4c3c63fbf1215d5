#pragma once

#include "events/RepeatFreq.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

/// The repeat menu's choices. `Every` uses the draft's own frequency and interval; `Custom` marks a rule the
/// menu cannot express, which writes leave untouched. Raw values are the lower-case names.
enum class RepeatChoice { None, Daily, Weekly, Biweekly, Monthly, Yearly, Every, Custom };

namespace RepeatChoices {
QList<RepeatChoice> allCases();
/// The fixed entries of the repeat menu: none, daily, weekly, biweekly, monthly, yearly.
QList<RepeatChoice> choices();
QString rawValue(RepeatChoice c);
std::optional<RepeatChoice> fromRaw(const QString& raw);
QString label(RepeatChoice c);
/// The frequency and interval of a fixed choice; none for none, every and custom.
std::optional<std::pair<RepeatFreq, int>> fixed(RepeatChoice c);
/// The fixed choice that a frequency and interval name, else every.
RepeatChoice preset(RepeatFreq freq, int interval);
} // namespace RepeatChoices
