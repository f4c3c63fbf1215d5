#pragma once

/// The process-wide text-size factor (1.0, 1.1 or 1.2) by which every font of the type scale is multiplied.
/// Held in the core so the model can set it; the widgets' type scale reads it.
class TextScale {
public:
    static double factor();
    static void setFactor(double factor);
};
