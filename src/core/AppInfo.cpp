#include "core/AppInfo.h"

#include "core/L.h"

QString AppInfo::name()
{
    return QStringLiteral("Plenna");
}

QString AppInfo::version()
{
    return QStringLiteral(PLENNA_VERSION);
}

QString AppInfo::displayName()
{
    // The display name may be translated like any other text; the product name is its key.
    const QString n = L(QStringLiteral("Plenna"));
    return n.isEmpty() ? QStringLiteral("Plenna") : n;
}

QString AppInfo::appId()
{
    return QStringLiteral(PLENNA_APP_ID);
}
