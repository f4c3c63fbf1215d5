#pragma once

#include "permissions/PermissionState.h"

#include <QWidget>

/// A permission state as an icon and a text: green with a check for granted, orange with a warning otherwise.
class PermissionStatusMark : public QWidget {
    Q_OBJECT
public:
    PermissionStatusMark(PermissionState state, bool trailingIcon, QWidget* parent = nullptr);
    static QString text(PermissionState state);
};
