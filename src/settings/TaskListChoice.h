#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

/// The default task list's menu: lists are matched by their comparison key, so a stored title that differs
/// only in emoji, spaces or joiners still selects its list.
namespace TaskListChoice {

/// The title to show selected: the first list whose key matches the stored one, else the stored title itself.
std::optional<QString> shown(const std::optional<QString>& current, const QStringList& lists);
/// One entry (value, label) per list, then "…（見つからない）" for a stored title that matches no list.
QList<std::pair<QString, QString>> options(const std::optional<QString>& current, const QStringList& lists);

} // namespace TaskListChoice
