#pragma once

#include <QColor>
#include <QWidget>

/// A read-only row of a calendar: a colour swatch, the name, the lock and the target mark. The checklist drags
/// it as the picture of a calendar.
class ShownRow : public QWidget {
    Q_OBJECT
public:
    ShownRow(const QString& title, const QColor& color, bool locked, bool isTarget, QWidget* parent = nullptr);
};
