#pragma once

#include "permissions/PermissionKind.h"

#include <QList>
#include <QWidget>

class Permissions;
class QVBoxLayout;

/// The permission list of the settings window: one row per kind with its state, its purpose and what to do
/// about it, and optionally a button that shows the first-run steps again. Like the first-run sheet it re-reads
/// the states every 2 seconds and when the app becomes active.
class PermissionsSection : public QWidget {
    Q_OBJECT
public:
    PermissionsSection(QList<PermissionKind> kinds,
                       bool showsGuide,
                       Permissions& permissions,
                       QWidget* parent = nullptr);

    /// The label column's width of the rows, so a host can line them up with its own rows.
    static constexpr int kLabelWidth = 160;

Q_SIGNALS:
    /// "手順を見る…" was clicked: the host shows the first-run sheet.
    void guideRequested();

private:
    void rebuild();

    QList<PermissionKind> m_kinds;
    bool m_showsGuide;
    Permissions& m_permissions;
    QVBoxLayout* m_rows = nullptr;
};
