#include "settings/AppDefaults.h"

#include "core/AppInfo.h"
#include "settings/AutomationFolder.h"
#include "settings/JsonPrefsStore.h"

#include <QStandardPaths>

QString AppDefaults::standardPath(const QString& configDir)
{
    return configDir + QLatin1Char('/') + AppInfo::appId() + QStringLiteral("/preferences.json");
}

QString AppDefaults::automationPath()
{
    const QString folder = AutomationFolder::path();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/preferences.json");
}

std::unique_ptr<PrefsStore> AppDefaults::open(const RunOptions& options, const QString& configDir)
{
    if (!options.automation())
        return std::make_unique<JsonPrefsStore>(standardPath(configDir));

    // The run's own folder, like its settings file; with none, the run keeps its preferences in memory. Falling
    // back to the standard store would let a scripted run change the user's preferences.
    auto store = std::make_unique<JsonPrefsStore>(automationPath());
    store->clear();
    return store;
}

PrefsStore& AppDefaults::store()
{
    static const std::unique_ptr<PrefsStore> instance =
        open(RunOptions::current(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return *instance;
}
