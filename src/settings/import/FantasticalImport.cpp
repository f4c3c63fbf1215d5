#include "settings/import/FantasticalImport.h"

#include <QFileInfo>
#include <QtGlobal>

bool FantasticalImport::isInstalled()
{
    if (!qEnvironmentVariableIsSet("PLENNA_FANTASTICAL_PLIST"))
        return false;
    const QString path = qEnvironmentVariable("PLENNA_FANTASTICAL_PLIST");
    return !path.isEmpty() && QFileInfo(path).isFile();
}
