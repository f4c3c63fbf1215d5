/*
 * Holds the app's single hub, made on first use, and passes settings requests on to
 * SettingsRequests.
 */
#include "settings/AppHub.h"

#include "settings/SettingsRequests.h"

AppHub& AppHub::instance()
{
    static AppHub hub;
    return hub;
}

void AppHub::openSettings(const std::optional<SettingsRoute>& route)
{
    SettingsRequests::open(route);
}
