/*
 * Finds a stored title among the current lists by its key and builds the menu from them; shown and
 * options share match, so a selected title has an entry carrying that value.
 */
#include "settings/TaskListChoice.h"

#include "core/L.h"
#include "settings/TargetRule.h"

namespace TaskListChoice {

namespace {

std::optional<QString> match(const QString& title, const QStringList& lists)
{
    const QString key = TargetRule::listKey(title);
    for (const QString& list : lists) {
        if (TargetRule::listKey(list) == key)
            return list;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> shown(const std::optional<QString>& current, const QStringList& lists)
{
    if (!current)
        return std::nullopt;
    return match(*current, lists).value_or(*current);
}

QList<std::pair<QString, QString>> options(const std::optional<QString>& current, const QStringList& lists)
{
    QList<std::pair<QString, QString>> out;
    for (const QString& list : lists)
        out.append({list, list});
    // When only the spelling differs, no extra entry is needed, because shown then returns the
    // list's own title.
    if (current && !match(*current, lists))
        out.append({*current, L(QStringLiteral("%@（見つからない）"), *current)});
    return out;
}

} // namespace TaskListChoice
