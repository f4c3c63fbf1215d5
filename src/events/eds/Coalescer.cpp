/*
 * Turns bursts of signals into single calls through one single-shot timer, which each poke()
 * restarts.
 */
#include "events/eds/Coalescer.h"

#include <algorithm>

namespace Eds {

Coalescer::Coalescer(std::function<void()> fire, int quietMs, int maxWaitMs)
    : m_quietMs(quietMs), m_maxWaitMs(maxWaitMs)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [fire = std::move(fire)] { fire(); });
}

int Coalescer::delayMs(qint64 sinceFirstMs, int quietMs, int maxWaitMs)
{
    // With the default limits, a signal 1,900 ms into a burst waits 100 ms, not 300; from 2,000 ms
    // on the wait is 0.
    const qint64 left = std::max<qint64>(0, maxWaitMs - std::max<qint64>(0, sinceFirstMs));
    return static_cast<int>(std::min<qint64>(quietMs, left));
}

void Coalescer::poke()
{
    if (!m_timer.isActive())
        m_first.start();
    m_timer.start(delayMs(m_first.elapsed(), m_quietMs, m_maxWaitMs));
}

void Coalescer::fireSoonUnlessPending()
{
    if (m_timer.isActive())
        return;
    m_first.start();
    m_timer.start(0);
}

} // namespace Eds
