#pragma once

#include <QStringList>
#include <optional>

/// The task lists (and reminder lists, when kept apart) a new calendar set starts with.
struct NewSetLists {
    QStringList taskLists;
    std::optional<QStringList> reminderLists;
};
