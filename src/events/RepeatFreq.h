#pragma once

#include <QList>
#include <QString>
#include <optional>

/// What a custom recurrence repeats by. Raw values "daily", "weekly", "monthly", "yearly".
enum class RepeatFreq { Daily, Weekly, Monthly, Yearly };

namespace RepeatFreqs {
QList<RepeatFreq> allCases();
QString rawValue(RepeatFreq f);
std::optional<RepeatFreq> fromRaw(const QString& raw);
/// The frequency picker's word: 日, 週, 月, 年.
QString label(RepeatFreq f);
/// The word after an interval: 日, 週間, か月, 年.
QString unit(RepeatFreq f);
} // namespace RepeatFreqs
