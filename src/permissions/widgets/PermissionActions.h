#pragma once

#include "permissions/PermissionKind.h"
#include "permissions/PermissionState.h"

#include <QWidget>

class Permissions;

/// What the user can do about one kind that is not granted: ask for it, or follow the steps in the desktop's
/// settings. Built for one state; its owner rebuilds it when the states change.
class PermissionActions : public QWidget {
    Q_OBJECT
public:
    PermissionActions(PermissionKind kind, PermissionState state, Permissions& permissions, QWidget* parent = nullptr);

    /// The lead text over the steps, for a kind and state that show steps.
    static QString lead(PermissionKind kind, PermissionState state);
    /// The steps in the desktop's settings.
    static QStringList steps(PermissionKind kind);
};
