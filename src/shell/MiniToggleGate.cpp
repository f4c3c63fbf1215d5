/*
 * Records the clock's reading at each hiding and allows showing only when more than kQuietMs has
 * passed since, so exactly 250 ms is still refused; a separate flag lets the first showing through
 * whatever the clock reads.
 */
#include "shell/MiniToggleGate.h"

MiniToggleGate::MiniToggleGate(Clock clock) : m_clock(std::move(clock)) {}

void MiniToggleGate::hidden()
{
    m_hiddenAt = m_clock();
    m_everHidden = true;
}

bool MiniToggleGate::mayShow() const
{
    return !m_everHidden || m_clock() - m_hiddenAt > kQuietMs;
}
