#pragma once

#include <QtGlobal>
#include <functional>

/// The mini window's show/hide rule: a toggle hides a shown window, and shows a hidden one only when it was not
/// hidden in the last 0.25 s. A click on the tray item first takes the focus from the window, which hides it;
/// the click's own toggle must then leave it hidden instead of showing it again.
class MiniToggleGate {
public:
    using Clock = std::function<qint64()>;
    static constexpr qint64 kQuietMs = 250;

    /// `clock` gives milliseconds of a steady clock.
    explicit MiniToggleGate(Clock clock);

    /// Notes that the window was just hidden.
    void hidden();
    /// Whether a toggle may show the hidden window now.
    bool mayShow() const;

private:
    Clock m_clock;
    /// None until the first hiding: the far past.
    qint64 m_hiddenAt = 0;
    bool m_everHidden = false;
};
