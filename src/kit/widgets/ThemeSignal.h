#pragma once

#include <QObject>

/// Tells every open window that the colour table in use changed, so views that keep colours (palettes, style
/// sheets) take them again; painted views simply repaint.
class ThemeSignal : public QObject {
    Q_OBJECT
public:
    static ThemeSignal& instance();

Q_SIGNALS:
    /// After Theme::setScheme() switched to the other table.
    void schemeChanged();

private:
    ThemeSignal() = default;
};
