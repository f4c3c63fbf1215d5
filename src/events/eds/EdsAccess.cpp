/*
 * Answers what the store offers by asking the shared source registry; each function gives false or
 * nothing when the registry cannot be reached.
 */
#include "events/eds/EdsAccess.h"

#include "events/eds/EdsRegistry.h"

bool EdsAccess::registryAnswers(QString* error)
{
    return Eds::registry(error) != nullptr;
}

bool EdsAccess::hasAddressBook(QString* error)
{
    ESourceRegistry* reg = Eds::registry(error);
    if (!reg)
        return false;
    const Eds::List books(e_source_registry_list_enabled(reg, E_SOURCE_EXTENSION_ADDRESS_BOOK), g_object_unref);
    const bool any = books.get() != nullptr;
    // The registry did answer here, so the reason has to be set by hand.
    if (!any && error)
        *error = QStringLiteral("no address book");
    return any;
}

std::optional<QString> EdsAccess::defaultTaskListTitle()
{
    ESourceRegistry* reg = Eds::registry();
    if (!reg)
        return std::nullopt;
    Eds::Ref<ESource> list(e_source_registry_ref_default_task_list(reg));
    // A default list that is disabled counts as none.
    if (!list || !e_source_get_enabled(list.get()))
        return std::nullopt;
    return Eds::text(e_source_get_display_name(list.get()));
}
