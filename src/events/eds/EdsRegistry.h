#pragma once

// The process's one connection to the store's source registry. Only src/events/eds includes this.

#include "events/eds/EdsHandles.h"

#include <QString>

namespace Eds {

/// The registry, connected on first use on the calling (main) thread; null while it cannot be reached (then
/// each call tries again). `error` receives the reason of a failure.
ESourceRegistry* registry(QString* error = nullptr);

/// Whether Qt runs GLib's main context: without it no store callback (view, registry) ever arrives.
bool glibDispatcherRuns();

} // namespace Eds
