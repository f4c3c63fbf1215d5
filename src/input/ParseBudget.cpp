/*
 * Tracks each thread's current budget in a thread-local pointer, with nested budgets chained
 * through m_outer.
 */
#include "input/ParseBudget.h"

namespace {

thread_local ParseBudget* t_current = nullptr;

} // namespace

ParseBudget::ParseBudget(int maxAttempts, int maxTicks)
    : m_maxAttempts(maxAttempts), m_maxTicks(maxTicks), m_outer(t_current)
{
    t_current = this;
}

ParseBudget::~ParseBudget()
{
    // Budgets must end in reverse order of creation, on their own thread, or the pointer would
    // outlive its budget.
    t_current = m_outer;
}

ParseBudget* ParseBudget::current()
{
    return t_current;
}

bool ParseBudget::startAttempt()
{
    if (spent())
        return false;
    ++m_attempts;
    return true;
}

bool ParseBudget::tick()
{
    if (m_ticks >= m_maxTicks)
        return false;
    ++m_ticks;
    return true;
}
