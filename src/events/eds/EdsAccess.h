#pragma once

#include <QString>

#include <optional>

/// What the store lets this program use. Linux has no permission prompt for the store: a kind is usable when
/// the store's source registry answers (and, for contacts, holds an enabled address book).
namespace EdsAccess {

/// Whether the source registry answers; `error` receives the reason when it does not.
bool registryAnswers(QString* error = nullptr);
/// Whether the registry answers and lists an enabled address book.
bool hasAddressBook(QString* error = nullptr);
/// The title of the store's default task list for new tasks (what seeding makes the default target), or
/// none when the registry cannot be reached or names none. Task lists are named by title in the settings.
std::optional<QString> defaultTaskListTitle();

} // namespace EdsAccess
