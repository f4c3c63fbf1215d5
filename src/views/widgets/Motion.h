#pragma once

#include <optional>

/// Whether decorative motion (the mode pill's slide, the cross-fade between modes, smooth scrolls) is off:
/// always in automation mode, so captures show the final state, and when the desktop's style asks for no
/// widget animation.
class Motion {
public:
    static bool reduced();
    /// Tests switch motion on or off regardless of the mode; none restores the rule above.
    static void setOverride(std::optional<bool> reduced);
};
