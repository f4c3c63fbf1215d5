#pragma once

#include "kit/widgets/Theme.h"

#include <QObject>
#include <QPalette>

#include <functional>

class QWidget;

/// Tells every open window that the colour table in use changed, so views that keep colours (palettes, style
/// sheets) take them again; painted views simply repaint.
class ThemeSignal : public QObject {
    Q_OBJECT
public:
    static ThemeSignal& instance();

    /// Runs `apply` now and again after every switch of the table, for as long as `owner` lives.
    static void follow(QObject* owner, const std::function<void()>& apply);
    /// Gives one role of `widget`'s palette a colour of the table in use, now and after every switch.
    static void tint(QWidget* widget, QPalette::ColorRole role, QColor Theme::*colour);

Q_SIGNALS:
    /// After Theme::setScheme() switched to the other table.
    void schemeChanged();

private:
    ThemeSignal() = default;
};
