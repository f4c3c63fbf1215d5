/*
 * Caches the process's registry connection in a static reference and flattens a source into plain
 * strings, a colour and a local flag, which callers can keep without holding the source. The check
 * of the event dispatcher stands apart and looks at the application's thread, whichever thread
 * asks.
 */
#include "events/eds/EdsRegistry.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

ESourceRegistry* Eds::registry(QString* error)
{
    static Ref<ESourceRegistry> shared;
    if (!shared) {
        Error e;
        shared = Ref<ESourceRegistry>(e_source_registry_new_sync(nullptr, e.out()));
        if (!shared && error)
            *error = e.message();
    }
    return shared.get();
}

bool Eds::glibDispatcherRuns()
{
    const QAbstractEventDispatcher* d =
        QCoreApplication::instance() ? QCoreApplication::instance()->thread()->eventDispatcher() : nullptr;
    return d && d->inherits("QEventDispatcherGlib");
}

Eds::SourceFacts Eds::sourceFacts(ESourceRegistry* reg, ESource* src, const char* extensionName)
{
    // The source must have the named extension, and it must be a selectable one, since the casts
    // below are unchecked.
    SourceFacts f;
    f.id = text(e_source_get_uid(src));
    f.title = text(e_source_get_display_name(src));
    // Calendars and task lists are both selectable backends: one extension carries the backend and the colour.
    const gpointer extension = e_source_get_extension(src, extensionName);
    auto* backend = static_cast<ESourceBackend*>(extension);
    f.local = qstrcmp(e_source_backend_get_backend_name(backend), "local") == 0;
    if (const gchar* parent = e_source_get_parent(src)) {
        // The parent's id may name a source that the registry does not hold; `account` then stays
        // empty.
        Ref<ESource> p(e_source_registry_ref_source(reg, parent));
        if (p)
            f.account = text(e_source_get_display_name(p.get()));
    }
    GString_ color(e_source_selectable_dup_color(static_cast<ESourceSelectable*>(extension)));
    f.color = Color::fromHex(text(color.get())).value_or(Color::rgb(0.557, 0.557, 0.576));
    return f;
}
