#include "support/EdsBooks.h"

#include "events/eds/EdsHandles.h"
#include "events/eds/EdsRegistry.h"

#include <libebook/libebook.h>

using namespace Eds;

QString EdsBooks::createLocal(const QString& title)
{
    ESourceRegistry* reg = registry();
    if (!reg)
        return {};
    Error e;
    Ref<ESource> src(e_source_new(nullptr, nullptr, e.out()));
    if (!src)
        return {};
    const QByteArray name = title.toUtf8();
    e_source_set_display_name(src.get(), name.constData());
    e_source_set_parent(src.get(), "local-stub");
    auto* ext = static_cast<ESourceBackend*>(e_source_get_extension(src.get(), E_SOURCE_EXTENSION_ADDRESS_BOOK));
    e_source_backend_set_backend_name(ext, "local");
    const List list(g_list_append(nullptr, src.get()));
    if (!e_source_registry_create_sources_sync(reg, list.get(), nullptr, e.out()))
        return {};
    return text(e_source_get_uid(src.get()));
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
    return src && e_source_remove_sync(src.get(), nullptr, e.out());
}
