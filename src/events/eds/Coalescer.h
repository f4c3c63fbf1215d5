#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace Eds {

/// Coalesces a burst of store signals into one call: the call comes once the signals have been quiet for
/// `quietMs`, but never later than `maxWaitMs` after the first signal of the burst, so a store that changes
/// without pause (another program importing, a sync in progress) still gets its changes shown as they come.
class Coalescer {
public:
    static constexpr int kQuietMs = 300;
    static constexpr int kMaxWaitMs = 2000;

    explicit Coalescer(std::function<void()> fire, int quietMs = kQuietMs, int maxWaitMs = kMaxWaitMs);

    /// A signal: (re)starts the wait, within the burst's bound.
    void poke();
    /// Fires on the next turn of the event loop unless a wait is already running.
    void fireSoonUnlessPending();
    bool pending() const { return m_timer.isActive(); }

    /// How long to wait after a signal that comes `sinceFirstMs` after the first one of its burst.
    static int delayMs(qint64 sinceFirstMs, int quietMs, int maxWaitMs);

private:
    QTimer m_timer;
    QElapsedTimer m_first;
    int m_quietMs;
    int m_maxWaitMs;
};

} // namespace Eds
