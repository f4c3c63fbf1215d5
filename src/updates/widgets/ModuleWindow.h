#pragma once

class QWidget;

/// How the modules' own windows come forward, the same for each.
class ModuleWindow {
public:
    /// Centres `window` on the primary screen.
    static void centre(QWidget* window);
    /// Shows `window`, raises it and gives it the focus.
    static void bringForward(QWidget* window);
};
