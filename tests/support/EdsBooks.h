#pragma once

#include <QString>
#include <QStringList>

/// Scratch address books of the store for tests: made, filled with raw vCards and removed as another program
/// would. The app itself never calls these.
namespace EdsBooks {

/// Creates a local address book with that title; returns its id, empty on failure.
QString createLocal(const QString& title);
/// Adds the contacts of vCard texts (one contact each) through a client of its own. Returns an error text.
QString addContacts(const QString& bookID, const QStringList& vcards);
/// Removes an address book and its contacts; whether the store did.
bool remove(const QString& bookID);

} // namespace EdsBooks
