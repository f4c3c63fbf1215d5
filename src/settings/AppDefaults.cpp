#include "settings/AppDefaults.h"

#include "core/AppInfo.h"
#include "settings/JsonPrefsStore.h"
#include "settings/SetsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString AppDefaults::standardPath(const QString& configDir)
{
    return configDir + QLatin1Char('/') + AppInfo::appId() + QStringLiteral("/preferences.json");
}

QString AppDefaults::automationPath(const QString& configDir)
{
    return configDir + QLatin1Char('/') + AppInfo::appId() + QStringLiteral("/preferences-automation.json");
}

std::unique_ptr<PrefsStore> AppDefaults::open(const QMap<QString, QString>& env, const QString& configDir)
{
    if (!env.contains(QStringLiteral("PLENNA_SNAPSHOT")))
        return std::make_unique<JsonPrefsStore>(standardPath(configDir));

    const QString path = automationPath(configDir);
    auto store = std::make_unique<JsonPrefsStore>(path);
    store->clear();
    // Falling back to the standard store would let a scripted run change the user's preferences.
    if (!QFileInfo(path).isFile())
        return std::make_unique<JsonPrefsStore>(QString());
    return store;
}

PrefsStore& AppDefaults::store()
{
    static const std::unique_ptr<PrefsStore> instance =
        open(SetsFile::processEnvironment(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return *instance;
}
