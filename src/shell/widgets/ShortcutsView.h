#pragma once

#include "shell/ShortcutList.h"

#include <QScrollArea>

/// The list of every key: each group's heading over its rows, a row's title on the left (wrapping when long)
/// and its keys on the right, a hairline under each row.
class ShortcutsView : public QScrollArea {
    Q_OBJECT
public:
    explicit ShortcutsView(QWidget* parent = nullptr);

    static constexpr int kMinWidth = 560;
    static constexpr int kMinHeight = 420;

    void setGroups(const QList<ShortcutGroup>& groups);

private:
    QWidget* row(const ShortcutRow& row, QWidget* parent) const;
};
