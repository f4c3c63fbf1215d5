#include "core/Snapshot.h"

#include <QtGlobal>

bool Snapshot::isRequested()
{
    return qEnvironmentVariableIsSet("PLENNA_SNAPSHOT");
}
