/*
 * Passes each request on as a signal of one lazily made instance.
 */
#include "settings/SettingsRequests.h"

SettingsRequests& SettingsRequests::instance()
{
    static SettingsRequests requests;
    return requests;
}

void SettingsRequests::open(const std::optional<SettingsRoute>& route)
{
    Q_EMIT instance().requested(route);
}
