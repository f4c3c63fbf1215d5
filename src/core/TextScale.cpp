/*
 * Keeps one factor in a relaxed atomic: 1.0 until set, readable from any thread.
 */
#include "core/TextScale.h"

#include <atomic>

namespace {
std::atomic<double> g_factor{1.0};
}

double TextScale::factor()
{
    return g_factor.load(std::memory_order_relaxed);
}

void TextScale::setFactor(double factor)
{
    g_factor.store(factor, std::memory_order_relaxed);
}
