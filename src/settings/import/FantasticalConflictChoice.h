#pragma once

#include <QList>
#include <QString>
#include <optional>

/// What the importer does with a set whose name is already taken, in the order of the sheet's segments.
enum class FantasticalConflictChoice { Replace, AddRenamed, Skip };

namespace FantasticalConflictChoices {

QList<FantasticalConflictChoice> allCases();
QString rawValue(FantasticalConflictChoice choice);
/// Exactly "replace", "addRenamed" or "skip"; none for any other text.
std::optional<FantasticalConflictChoice> fromRaw(const QString& raw);
QString label(FantasticalConflictChoice choice);

} // namespace FantasticalConflictChoices
