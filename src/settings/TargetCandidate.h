#pragma once

#include <QString>

/// A calendar or task list of this computer that a stored default names.
struct TargetCandidate {
    QString id;
    QString name;
    bool writable = false;

    bool operator==(const TargetCandidate&) const = default;
};
