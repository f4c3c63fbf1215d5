#pragma once

#include "events/eds/EdsSeries.h"

#include <QHash>

#include <memory>
#include <vector>

namespace Eds {

/// The series of one calendar filed by the time they can reach, so that a range read visits only the series
/// that may show in it: short ones in order of their first instant, and the few long or endless ones apart.
class SeriesIndex {
public:
    using Map = QHash<QString, std::shared_ptr<const Series>>;

    void build(const Map& all);
    /// The index after the series of some UIDs changed: `before` is the map the index was built for, `changed`
    /// the new series (none: removed).
    SeriesIndex updated(const Map& before, const Map& changed) const;

    /// Every series whose reach overlaps [from, to], short ones in order of their first instant.
    template <typename Visit> void visit(Instant from, Instant to, Visit&& visit) const
    {
        const qint64 lo = from.ms() - kShortMs;
        auto it = std::lower_bound(
            m_short.begin(), m_short.end(), lo, [](const Entry& e, qint64 ms) { return e.fromMs < ms; });
        for (; it != m_short.end() && it->fromMs <= to.ms(); ++it) {
            if (it->toMs >= from.ms())
                visit(*it->series);
        }
        for (const Entry& e : m_long) {
            if (e.fromMs <= to.ms() && e.toMs >= from.ms())
                visit(*e.series);
        }
    }

    size_t size() const { return m_short.size() + m_long.size(); }

private:
    /// Series that reach further than this are kept apart and checked one by one.
    static constexpr qint64 kShortMs = 62LL * 86400 * 1000;

    struct Entry {
        qint64 fromMs = 0;
        qint64 toMs = 0;
        const Series* series = nullptr;
    };
    static Entry entryOf(const Series& s);
    void add(const Series& s);
    void remove(const Series& s);

    std::vector<Entry> m_short; // by fromMs
    std::vector<Entry> m_long;
};

} // namespace Eds
