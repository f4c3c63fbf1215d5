#pragma once

#include <QString>

/// What the store lets this program use. Linux has no permission prompt for the store: a kind is usable when
/// the store's source registry answers (and, for contacts, holds an enabled address book).
namespace EdsAccess {

/// Whether the source registry answers; `error` receives the reason when it does not.
bool registryAnswers(QString* error = nullptr);
/// Whether the registry answers and lists an enabled address book.
bool hasAddressBook(QString* error = nullptr);

} // namespace EdsAccess
