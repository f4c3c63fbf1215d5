#pragma once

#include <QRectF>
#include <QString>
#include <functional>

/// Turns scroll-wheel and trackpad input over the month pane into week steps of the model and an offset that
/// lets the grid follow the fingers, then snaps it back to rest. Timers and animation are injected, so the
/// rules run without a window; the pane supplies real ones.
class MonthScroller {
public:
    /// A single-shot timer that can be restarted and cancelled.
    struct Deferred {
        virtual ~Deferred() = default;
        /// Runs `fn` after `ms`, replacing what was pending.
        virtual void start(int ms, std::function<void()> fn) = 0;
        virtual void cancel() = 0;
    };

    struct Hooks {
        /// The model's week step (negative = earlier weeks).
        std::function<void(int)> scrollMonth;
        /// Brings the offset from its current value to 0 over the given seconds; called after the offset is set.
        std::function<void(double)> animateToRest;
    };

    /// Where a scroll event happened; the pane fills it from the event and its window.
    struct Place {
        bool inMainWindow = false;
        bool sheetShown = false;
        /// The pointer in window coordinates with a top-left origin.
        double x = 0;
        double y = 0;
        /// The search results panel is up: see isSearching().
        bool searching = false;
    };

    static constexpr int kSnapDelayMs = 150;
    static constexpr double kSnapSeconds = 0.2;
    static constexpr double kLineSeconds = 0.18;
    static constexpr double kNotch = 120;

    /// Whether a search text brings up the results panel: not empty once the blanks the model's search trims
    /// (spaces, tabs, the ideographic space) are gone.
    static bool isSearching(const QString& searchText);

    MonthScroller(Deferred& snapTimer, Hooks hooks);
    /// Cancels a pending snap: the timer outlives the scroller and must not call back into it.
    ~MonthScroller();

    double offset() const { return m_offset; }
    /// Called by the animation as it runs; the animation ends at 0.
    void setOffset(double offset) { m_offset = offset; }
    void setFrame(const QRectF& frame) { m_frame = frame; }
    QRectF frame() const { return m_frame; }
    void setRowH(double rowH) { m_rowH = rowH; }
    double rowH() const { return m_rowH; }

    /// Whether the event at `place` belongs to the grid (consumed) or is passed on.
    bool takes(const Place& place) const;
    /// Handles a consumed event's vertical delta; `precise` for trackpad deltas, else one wheel notch.
    void scroll(double dy, bool precise);
    /// Handles a wheel's angle delta (eighths of a degree, 120 to a notch): one week step per whole notch.
    /// High-resolution wheels and trackpads without pixel deltas send parts of a notch; they add up, and a
    /// turn the other way starts afresh.
    void scrollAngle(double angleDelta);
    /// The snap that runs after the last precise event; public for the timer and for tests.
    void snap();
    /// Back to rest at once: cancels the snap and sets the offset to 0.
    void stop();

private:
    Deferred& m_snapTimer;
    Hooks m_hooks;
    QRectF m_frame;
    double m_offset = 0;
    double m_rowH = 100;
    double m_angle = 0;
};
