#pragma once

#include <QColor>

/// The update window's own colours, a light and a dark set, so that it looks the same on every desktop.
struct UpdatePalette {
    QColor ground;
    QColor surface;
    QColor hover;
    QColor line;
    QColor ink;
    QColor sub;
    QColor accent;
    QColor accentInk;
    QColor ok;
    QColor danger;
    QColor dangerSoft;

    static UpdatePalette of(bool dark);
};
