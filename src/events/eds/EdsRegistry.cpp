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
