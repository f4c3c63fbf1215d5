/*
 * Makes one uniquely named folder at the first call and returns its path, or an empty text, at
 * every call.
 */
#include "settings/AutomationFolder.h"

#include "core/AppInfo.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <memory>

QString AutomationFolder::path()
{
    // The static runs the lambda once and also keeps a failure: a null result is not tried again.
    // Destroying the QTemporaryDir at normal process exit removes the folder.
    static const std::unique_ptr<QTemporaryDir> dir = []() -> std::unique_ptr<QTemporaryDir> {
        const QString name = QLatin1Char('/') + AppInfo::appId() + QStringLiteral("-automation-XXXXXX");
        // Functions, so the second location is looked up only when the first gives no usable
        // folder.
        const std::function<QString()> bases[] = {
            [] { return QDir::tempPath(); },
            [] { return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation); },
        };
        for (const auto& base : bases) {
            const QString folder = base();
            // Qt gives an empty location when it has none, which would put the folder at the file-system root.
            if (folder.isEmpty())
                continue;
            auto made = std::make_unique<QTemporaryDir>(folder + name);
            if (made->isValid())
                return made;
        }
        return nullptr;
    }();
    return dir ? dir->path() : QString();
}
