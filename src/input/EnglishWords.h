#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>

/// Word tests shared by the English time and date rules. Words are compared without regard to case, as the
/// patterns compare them.
namespace EnglishWords {

std::optional<int> readInt(QStringView s);
/// 1-12 for a month word ('Sept', 'december'), looked up by its first three letters.
std::optional<int> monthNumber(QStringView word);
/// 1 (Sunday) - 7 for a weekday word, 0 for none.
int weekdayNumber(QStringView word);
bool has(const QString& text, QStringView piece);
/// Whether the case-folded text holds any of the given (lowercase) words.
bool hasAny(const QString& folded, std::initializer_list<QStringView> pieces);
bool startsWithP(QStringView s);
bool isWord(QStringView s, QLatin1StringView word);

} // namespace EnglishWords
