#include "settings/import/FantasticalImport.h"

#include "core/RunOptions.h"

#include <QFileInfo>

bool FantasticalImport::isInstalled()
{
    if (!RunOptions::current().fantasticalPlist)
        return false;
    const QString path = *RunOptions::current().fantasticalPlist;
    return !path.isEmpty() && QFileInfo(path).isFile();
}
