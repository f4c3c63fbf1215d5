#pragma once

// The process's one connection to the store's source registry. Only src/events/eds includes this.

#include "core/Color.h"
#include "events/eds/EdsHandles.h"

#include <QString>

namespace Eds {

/// The registry, connected on first use on the calling (main) thread; null while it cannot be reached (then
/// each call tries again). `error` receives the reason of a failure.
ESourceRegistry* registry(QString* error = nullptr);

/// What the app shows of a source of the registry (a calendar or a task list).
struct SourceFacts {
    QString id;
    QString title;
    QString account; // the parent's title ("On This Computer" for local ones); empty without a parent
    Color color;
    bool local = false; // kept by the "local" backend, on this computer
};

/// The facts of a source that has the extension `extensionName` (E_SOURCE_EXTENSION_CALENDAR, _TASK_LIST…).
SourceFacts sourceFacts(ESourceRegistry* reg, ESource* src, const char* extensionName);

/// Whether Qt runs GLib's main context: without it no store callback (view, registry) ever arrives.
bool glibDispatcherRuns();

} // namespace Eds
