/*
 * Holds the mirrored calendars as a copy-on-write snapshot. A writer takes the lock, copies the
 * current snapshot's map, swaps in a new entry for one calendar and publishes the result by
 * assigning a single pointer. Readers take the lock just long enough to copy that pointer, then
 * work on a state that later writes leave alone. Unchanged calendars and series are shared between
 * snapshots through their pointers.
 */
#include "events/eds/EdsMirror.h"

namespace Eds {

std::shared_ptr<const Snapshot> Mirror::snapshot() const
{
    std::lock_guard guard(m_lock);
    return m_snapshot;
}

void Mirror::update(const QString& calendarID, const QHash<QString, std::shared_ptr<const Series>>& changed)
{
    std::lock_guard guard(m_lock);
    auto next = std::make_shared<Snapshot>(*m_snapshot);
    auto cal = std::make_shared<CalendarMirror>();
    if (auto old = next->calendars.value(calendarID)) {
        cal->series = old->series;
        // The index is derived from the series as they stood before the change, so this must
        // precede the loop that alters `cal->series`.
        cal->index = old->index.updated(old->series, changed);
    } else {
        // An unknown calendar gets an entry here even when `changed` holds nothing but removals.
        cal->index = SeriesIndex().updated({}, changed);
    }
    for (auto i = changed.begin(); i != changed.end(); ++i) {
        if (i.value())
            cal->series.insert(i.key(), i.value());
        else
            cal->series.remove(i.key());
    }
    next->calendars.insert(calendarID, cal);
    m_snapshot = next;
}

void Mirror::setCalendar(const QString& calendarID, QHash<QString, std::shared_ptr<const Series>> all)
{
    std::lock_guard guard(m_lock);
    auto next = std::make_shared<Snapshot>(*m_snapshot);
    auto cal = std::make_shared<CalendarMirror>();
    cal->series = std::move(all);
    cal->index.build(cal->series);
    next->calendars.insert(calendarID, cal);
    m_snapshot = next;
}

void Mirror::dropCalendar(const QString& calendarID)
{
    std::lock_guard guard(m_lock);
    auto next = std::make_shared<Snapshot>(*m_snapshot);
    next->calendars.remove(calendarID);
    m_snapshot = next;
}

std::shared_ptr<const Series> Mirror::series(const QString& calendarID, const QString& uid) const
{
    const auto snap = snapshot();
    const auto cal = snap->calendars.value(calendarID);
    return cal ? cal->series.value(uid) : nullptr;
}

QList<EventInfo> Mirror::events(const Snapshot& s, Instant from, Instant to, const QSet<QString>& calendarIDs)
{
    QList<EventInfo> out;
    const AppCalendar local;
    for (const QString& id : calendarIDs) {
        const auto cal = s.calendars.value(id);
        if (!cal)
            continue;
        cal->index.visit(from, to, [&](const Series& series) {
            // Most events are single and zoned: no expansion, no lock.
            const Item* m = series.master ? &*series.master : nullptr;
            if (m && m->isFixed && series.detached.empty() && !m->repeats) {
                // Series are filed with two days of slack at both ends, so the visit can deliver
                // one that misses the range; this exact test decides.
                if (overlaps(m->fixedStart(), m->fixedEnd(), from, to))
                    out.append(m->base.info(m->fixedStart(), m->fixedEnd()));
                return;
            }
            for (Occurrence& o : expand(series, from, to, local))
                out.append(std::move(o.info));
        });
    }
    return out;
}

} // namespace Eds
