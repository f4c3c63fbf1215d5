#include "events/eds/EdsContactsReader.h"

#include "events/eds/EdsHandles.h"

#include <libebook/libebook.h>

#include <QDebug>

namespace {

// A vCard attribute's text (the phonetic names are plain attributes: the store has no field for them).
QString attributeText(EContact* contact, const char* name)
{
    EVCardAttribute* attr = e_vcard_get_attribute(E_VCARD(contact), name);
    if (!attr)
        return {};
    const Eds::GString_ value(e_vcard_attribute_get_value(attr));
    return Eds::text(value.get()).trimmed();
}

// The formatted name, else one made of the name's parts; nothing when the contact has neither.
std::optional<QString> displayName(EContact* contact)
{
    QString name = Eds::text(static_cast<const char*>(e_contact_get_const(contact, E_CONTACT_FULL_NAME))).trimmed();
    if (name.isEmpty()) {
        auto* parts = static_cast<EContactName*>(e_contact_get(contact, E_CONTACT_NAME));
        if (parts) {
            const Eds::GString_ joined(e_contact_name_to_string(parts));
            e_contact_name_free(parts);
            name = Eds::text(joined.get()).trimmed();
        }
    }
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

void readContact(EContact* contact, QList<AttendeeCandidate>& out)
{
    const Eds::List emails(static_cast<GList*>(e_contact_get(contact, E_CONTACT_EMAIL)), g_free);
    if (!emails.get())
        return;
    const std::optional<QString> name = displayName(contact);
    const QString family = attributeText(contact, "X-PHONETIC-LAST-NAME");
    const QString given = attributeText(contact, "X-PHONETIC-FIRST-NAME");
    const QString phonetic = family.isEmpty() && given.isEmpty() ? QString() : family + QLatin1Char(' ') + given;
    for (GList* l = emails.get(); l; l = l->next) {
        const QString email = Eds::text(static_cast<const char*>(l->data)).trimmed();
        // Something that is no address cannot be invited, so it is never offered.
        if (email.contains(QLatin1Char('@')))
            out.append(AttendeeCandidate{name, email, phonetic});
    }
}

void readBook(ESource* source, QList<AttendeeCandidate>& out)
{
    Eds::Error error;
    // No wait for the backend: with one the call waits out the whole time on a thread that runs no main loop.
    Eds::Ref<EClient> client(e_book_client_connect_sync(source, static_cast<guint32>(-1), nullptr, error.out()));
    if (!client) {
        qWarning() << "address book" << e_source_get_uid(source) << "did not open:" << error.message();
        return;
    }
    Eds::SList contacts(g_object_unref);
    if (!e_book_client_get_contacts_sync(
            E_BOOK_CLIENT(client.get()), "(exists \"email\")", contacts.out(), nullptr, error.out())) {
        qWarning() << "address book" << e_source_get_uid(source) << "did not answer:" << error.message();
        return;
    }
    for (GSList* l = contacts.get(); l; l = l->next)
        readContact(E_CONTACT(l->data), out);
}

} // namespace

QList<AttendeeCandidate> EdsContactsReader::read()
{
    Eds::Error error;
    Eds::Ref<ESourceRegistry> registry(e_source_registry_new_sync(nullptr, error.out()));
    if (!registry) {
        qWarning() << "the store's registry cannot be reached:" << error.message();
        return {};
    }
    const Eds::List books(e_source_registry_list_enabled(registry.get(), E_SOURCE_EXTENSION_ADDRESS_BOOK),
                          g_object_unref);
    const Eds::Ref<ESource> preferred(e_source_registry_ref_default_address_book(registry.get()));
    QList<ESource*> order;
    for (GList* l = books.get(); l; l = l->next) {
        auto* source = E_SOURCE(l->data);
        if (preferred && e_source_equal(source, preferred.get()))
            order.prepend(source);
        else
            order.append(source);
    }
    QList<AttendeeCandidate> out;
    for (ESource* source : order)
        readBook(source, out);
    return out;
}
