#pragma once

#include <QStringList>

/// What a bulk move of events did: the ids of the moved ones and how many stayed as they were.
struct BulkMove {
    QStringList moved;
    int unchanged = 0;
};
