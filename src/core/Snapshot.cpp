/*
 * Answers from the installed options, so it is false before they are installed.
 */
#include "core/Snapshot.h"

#include "core/RunOptions.h"

bool Snapshot::isRequested()
{
    return RunOptions::current().automation();
}
