/*
 * Ties each choice to its stored text and its label through one table, which allCases and fromRaw
 * scan and rawValue and label index directly.
 */
#include "settings/import/FantasticalConflictChoice.h"

#include "core/L.h"

namespace FantasticalConflictChoices {

namespace {

struct Row {
    FantasticalConflictChoice choice;
    const char* raw;
    const char* label;
};

// The rows must stand in the order of the enum, since its value is the index: AddRenamed is 1 and
// picks the second row. A new choice needs its row at the matching position.
constexpr Row kRows[] = {
    {FantasticalConflictChoice::Replace, "replace", "置き換え"},
    {FantasticalConflictChoice::AddRenamed, "addRenamed", "別の名前で追加"},
    {FantasticalConflictChoice::Skip, "skip", "読み込まない"},
};

} // namespace

QList<FantasticalConflictChoice> allCases()
{
    QList<FantasticalConflictChoice> out;
    for (const Row& r : kRows)
        out.append(r.choice);
    return out;
}

QString rawValue(FantasticalConflictChoice choice)
{
    return QString::fromLatin1(kRows[static_cast<int>(choice)].raw);
}

std::optional<FantasticalConflictChoice> fromRaw(const QString& raw)
{
    for (const Row& r : kRows) {
        if (raw == QLatin1String(r.raw))
            return r.choice;
    }
    return std::nullopt;
}

QString label(FantasticalConflictChoice choice)
{
    return L(QString::fromUtf8(kRows[static_cast<int>(choice)].label));
}

} // namespace FantasticalConflictChoices
