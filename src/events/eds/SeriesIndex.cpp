#include "events/eds/SeriesIndex.h"

#include <algorithm>

namespace Eds {

SeriesIndex::Entry SeriesIndex::entryOf(const Series& s)
{
    return Entry{s.reachFrom.ms(), s.reachTo.ms(), &s};
}

namespace {

// Whether a series reaches over at most kShortMs. Measured without signed overflow: an open-ended series reaches
// to the largest instant from far in the past.
bool isShort(qint64 fromMs, qint64 toMs, qint64 shortMs)
{
    return toMs < fromMs || static_cast<quint64>(toMs) - static_cast<quint64>(fromMs) <= static_cast<quint64>(shortMs);
}

} // namespace

void SeriesIndex::build(const Map& all)
{
    m_short.clear();
    m_long.clear();
    // Sized exactly: a calendar's index lives as long as the calendar does.
    qsizetype longOnes = 0;
    for (const auto& s : all) {
        const Entry e = entryOf(*s);
        longOnes += isShort(e.fromMs, e.toMs, kShortMs) ? 0 : 1;
    }
    m_short.reserve(size_t(all.size() - longOnes));
    m_long.reserve(size_t(longOnes));
    for (const auto& s : all) {
        const Entry e = entryOf(*s);
        (isShort(e.fromMs, e.toMs, kShortMs) ? m_short : m_long).push_back(e);
    }
    std::sort(m_short.begin(), m_short.end(), [](const Entry& a, const Entry& b) { return a.fromMs < b.fromMs; });
}

void SeriesIndex::add(const Series& s)
{
    const Entry e = entryOf(s);
    if (!isShort(e.fromMs, e.toMs, kShortMs)) {
        m_long.push_back(e);
        return;
    }
    const auto at = std::upper_bound(
        m_short.begin(), m_short.end(), e.fromMs, [](qint64 ms, const Entry& x) { return ms < x.fromMs; });
    m_short.insert(at, e);
}

void SeriesIndex::remove(const Series& s)
{
    const Entry e = entryOf(s);
    auto same = [&](const Entry& x) { return x.series == &s; };
    if (!isShort(e.fromMs, e.toMs, kShortMs)) {
        m_long.erase(std::remove_if(m_long.begin(), m_long.end(), same), m_long.end());
        return;
    }
    auto it = std::lower_bound(
        m_short.begin(), m_short.end(), e.fromMs, [](const Entry& x, qint64 ms) { return x.fromMs < ms; });
    for (; it != m_short.end() && it->fromMs == e.fromMs; ++it) {
        if (same(*it)) {
            m_short.erase(it);
            return;
        }
    }
}

SeriesIndex SeriesIndex::updated(const Map& before, const Map& changed) const
{
    // Many changes at once (a calendar's first fill, an import) are cheaper to file again from scratch.
    if (changed.size() > 64) {
        Map after = before;
        for (auto i = changed.begin(); i != changed.end(); ++i) {
            if (i.value())
                after.insert(i.key(), i.value());
            else
                after.remove(i.key());
        }
        SeriesIndex out;
        out.build(after);
        return out;
    }
    // Copied into room for the changes, so that one more entry does not double a large calendar's index.
    SeriesIndex out;
    out.m_short.reserve(m_short.size() + size_t(changed.size()));
    out.m_short.assign(m_short.begin(), m_short.end());
    out.m_long.reserve(m_long.size() + size_t(changed.size()));
    out.m_long.assign(m_long.begin(), m_long.end());
    for (auto i = changed.begin(); i != changed.end(); ++i) {
        if (const auto old = before.value(i.key()))
            out.remove(*old);
        if (i.value())
            out.add(*i.value());
    }
    return out;
}

} // namespace Eds
