/*
 * Makes, fills and removes address books with blocking calls. Creation shares the source-making
 * helper used for calendars, and the id it returns is the key by which the other two functions
 * find the book in the registry. Filling connects a book client for that one call and sends all
 * contacts in a single request.
 */
#include "support/EdsBooks.h"
#include "support/EdsAdmin.h"

#include "events/eds/EdsHandles.h"
#include "events/eds/EdsRegistry.h"

#include <libebook/libebook.h>

using namespace Eds;

QString EdsBooks::createLocal(const QString& title)
{
    return EdsAdmin::createLocalSource(title, E_SOURCE_EXTENSION_ADDRESS_BOOK);
}

QString EdsBooks::addContacts(const QString& bookID, const QStringList& vcards)
{
    QString error;
    ESourceRegistry* reg = registry(&error);
    if (!reg)
        return error;
    const QByteArray id = bookID.toUtf8();
    Ref<ESource> src(e_source_registry_ref_source(reg, id.constData()));
    if (!src)
        return QStringLiteral("no address book ") + bookID;
    Error e;
    Ref<EClient> client(e_book_client_connect_sync(src.get(), static_cast<guint32>(-1), nullptr, e.out()));
    if (!client)
        return e.message();
    // Owns the contacts appended below and unrefs them on either return.
    SList contacts(g_object_unref);
    for (const QString& vcard : vcards) {
        const QByteArray data = vcard.toUtf8();
        contacts.append(e_contact_new_from_vcard(data.constData()));
    }
    if (!e_book_client_add_contacts_sync(
            E_BOOK_CLIENT(client.get()), contacts.get(), E_BOOK_OPERATION_FLAG_NONE, nullptr, nullptr, e.out()))
        return e.message();
    return {};
}

bool EdsBooks::remove(const QString& bookID)
{
    ESourceRegistry* reg = registry();
    if (!reg)
        return false;
    const QByteArray id = bookID.toUtf8();
    Ref<ESource> src(e_source_registry_ref_source(reg, id.constData()));
    Error e;
    // The && keeps an unknown id from reaching the remove call: the result is then simply false.
    return src && e_source_remove_sync(src.get(), nullptr, e.out());
}
