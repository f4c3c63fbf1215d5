/*
 * Turns a series into the occurrences that overlap a range. expand() takes the master first: a
 * single event directly, whole-day steps by arithmetic, other rules by walking them and then
 * adding the extra dates. Detached instances come last, with their own times. Every candidate
 * passes through push(), which works out its end, tests the overlap and applies the cap. firstOf()
 * runs expand() over growing ranges to find the earliest occurrence.
 */
#include "events/eds/EdsExpand.h"

#include <QDate>
#include <QSet>

namespace Eds {

namespace {

// All-day items add calendar days, so they end at midnight even when a clock change makes a day 23
// or 25 hours long. Timed items add elapsed seconds.
Instant endOf(const Item& it, Instant start, const AppCalendar& local)
{
    if (it.isDate)
        return local.add(CalUnit::Day, it.durationDays, start);
    return start.addMs(it.durationSecs * 1000);
}

} // namespace

bool overlaps(Instant start, Instant end, Instant from, Instant to)
{
    // An event without length counts at both ends of the range, while others need a real overlap:
    // with a range starting at 11:00, 10:00 to 11:00 is out, but a zero-length event at 11:00 is
    // in.
    if (start == end)
        return start >= from && start <= to;
    return start < to && end > from;
}

std::vector<Occurrence> expand(const Series& s, Instant from, Instant to, const AppCalendar& local, WalkStats* stats)
{
    std::vector<Occurrence> out;
    auto push = [&](const Item& it, Instant start, const icaltimetype& rid, bool detached) {
        // The cap is shared by the whole series, detached instances included.
        if (out.size() >= size_t(kMaxOccurrencesPerQuery))
            return;
        const Instant end = endOf(it, start, local);
        if (!overlaps(start, end, from, to))
            return;
        // The occurrence points at its item inside `s`, so the series must outlive the result.
        out.push_back(Occurrence{it.base.info(start, end), rid, &it, detached});
    };

    if (s.master) {
        const Item& m = *s.master;
        const bool repeats = m.repeats;
        if (!repeats) {
            // Fixed times need no zone conversion, so this path skips the lock.
            if (m.isFixed) {
                if (overlaps(m.fixedStart(), m.fixedEnd(), from, to))
                    push(m, m.fixedStart(), icaltime_null_time(), false);
            } else {
                std::lock_guard guard(zoneLock());
                push(m, toInstant(m.start, local), icaltime_null_time(), false);
            }
        } else {
            const Recurrence& r = *m.recurrence;
            // How far before the range an occurrence may start and still reach into it, plus two
            // days of slack for zone offsets. A one-hour event gives 3,600 + 172,800 = 176,400
            // seconds.
            const qint64 reach = m.isDate ? qint64(m.durationDays + 2) * 86400 : m.durationSecs + 2 * 86400;
            const Instant earliest = from.addMs(-reach * 1000);
            if (r.lastStart && *r.lastStart < earliest) {
                // The series ended before the range.
            } else if (r.stepDays > 0) {
                std::lock_guard guard(zoneLock());
                // Whole-day steps in wall time: the occurrences near the range are found by arithmetic.
                const qint64 startDay = julian(m.start);
                // Turns days since 1970 into Julian days, the unit of startDay; 2440588 is 1
                // January 1970. The two days either side cover the gap between UTC days and
                // wall-time days.
                const qint64 firstDay = floorDiv(earliest.ms(), 86400000) + 2440588 - 2;
                const qint64 lastDay = floorDiv(to.ms(), 86400000) + 2440588 + 2;
                // Rounds up to the first step on or after firstDay, never before the start. With
                // steps of 7 and firstDay 10 days after the start, floorDiv(16, 7) = 2, which is
                // day 14.
                qint64 k = std::max<qint64>(0, floorDiv(firstDay - startDay + r.stepDays - 1, r.stepDays));
                const qint64 kEnd = floorDiv(lastDay - startDay, r.stepDays);
                for (; k <= kEnd; ++k) {
                    // k counts from the start of the series and before exclusions are tested, so
                    // an excluded date still uses up one of the count.
                    if (r.stepCount > 0 && k >= r.stepCount)
                        break;
                    const QDate day = QDate::fromJulianDay(startDay + k * r.stepDays);
                    icaltimetype t = m.start;
                    t.year = day.year();
                    t.month = day.month();
                    t.day = day.day();
                    // The end is inclusive: an occurrence exactly at stepUntil is kept.
                    if (!icaltime_is_null_time(r.stepUntil) && icaltime_compare(t, r.stepUntil) > 0)
                        break;
                    const qint64 key = ridKey(t);
                    // A detached instance replaces the occurrence with its key and is added by the
                    // last loop, so it must not show here as well.
                    if (r.exdateKeys.contains(key) || s.detached.count(key))
                        continue;
                    push(m, toInstant(t, local), t, false);
                }
            } else {
                std::lock_guard guard(zoneLock());
                // Several rules and extra dates can name the same start; only the first one is
                // pushed.
                QSet<qint64> seen;
                auto occurrence = [&](icaltimetype t) {
                    t.zone = m.start.zone;
                    const qint64 key = ridKey(t);
                    if (seen.contains(key) || r.exdateKeys.contains(key) || s.detached.count(key))
                        return;
                    seen.insert(key);
                    push(m, toInstant(t, local), t, false);
                };
                const Instant masterStart = toInstant(m.start, local);
                // All-day and floating times have no zone, so they are compared as wall seconds,
                // the others as UTC seconds.
                const bool wall = m.isDate || isFloating(m.start);
                const auto secsOf = [wall](const icaltimetype& t) { return wall ? wallSecs(t) : utcSecs(t); };
                // Wall seconds of floating times are off by the user's offset: a day of slack either side.
                const qint64 slack = wall ? 2 * 86400 : 0;
                const auto full = [&] { return out.size() >= size_t(kMaxOccurrencesPerQuery); };
                for (const icalrecurrencetype& rule : m.rules) {
                    if (neverMatches(rule)) {
                        // Nothing but the start itself can show.
                        occurrence(m.start);
                        continue;
                    }
                    if (isSubDaily(rule)) {
                        walkSubDaily(
                            rule,
                            m.start,
                            from.ms() / 1000 - m.durationSecs - qint64(m.durationDays) * 86400 - slack,
                            to.ms() / 1000 + slack,
                            secsOf,
                            [&](const icaltimetype& t) {
                                occurrence(t);
                                return !full();
                            },
                            stats);
                        continue;
                    }
                    RecurIterator it(icalrecur_iterator_new(rule, m.start));
                    if (!it)
                        continue;
                    // Skips the years before the range. A rule with a COUNT must be walked from
                    // its start, because its occurrences have to be counted.
                    if (rule.count == 0 && masterStart < earliest) {
                        icaltimetype jump;
                        if (wall) {
                            const DateParts p = local.parts(earliest);
                            jump = m.start;
                            jump.year = p.year;
                            jump.month = p.month;
                            jump.day = p.day;
                        } else {
                            // Takes the date of `earliest` in the event's own zone, then puts back
                            // the start's time of day, so the iterator goes on at the right hour.
                            jump = wallTime(earliest.ms() / 1000,
                                            m.start.zone ? m.start.zone : icaltimezone_get_utc_timezone());
                            jump.hour = m.start.hour;
                            jump.minute = m.start.minute;
                            jump.second = m.start.second;
                        }
                        icalrecur_iterator_set_start(it.get(), jump);
                    }
                    // The visit limit ends the walk of a rule that neither finishes nor passes the
                    // range.
                    for (int step = 0; step < kMaxRuleVisits && !full(); ++step) {
                        if (stats)
                            ++stats->libicalCalls;
                        icaltimetype t = icalrecur_iterator_next(it.get());
                        if (icaltime_is_null_time(t))
                            break;
                        t.zone = m.start.zone;
                        // A start equal to `to` goes on to push(), since an event without length
                        // still counts there.
                        if (toInstant(t, local) > to)
                            break;
                        occurrence(t);
                    }
                }
                if (m.rules.empty())
                    occurrence(m.start); // DTSTART is the first instance of an RDATE-only series
                for (const icaltimetype& t : r.rdates)
                    occurrence(t);
            }
        }
    }
    if (!s.detached.empty()) {
        std::lock_guard guard(zoneLock());
        for (const auto& [key, d] : s.detached)
            push(d, d.isFixed ? d.fixedStart() : toInstant(d.start, local), d.rid, true);
    }
    return out;
}

// Without a master the series must have at least one detached instance, because begin() is
// dereferenced.
std::optional<EventInfo> firstOf(const Series& s, const AppCalendar& local)
{
    Instant begin;
    {
        // The lock ends with this block, as expand() takes it again itself.
        std::lock_guard guard(zoneLock());
        const Item& it = s.master ? *s.master : s.detached.begin()->second;
        begin = toInstant(it.start, local);
        for (const auto& [key, d] : s.detached)
            begin = std::min(begin, toInstant(d.start, local));
    }
    begin = begin.addSecs(-2 * 86400.0);
    // Tries 1, 10, then 100 years, so a series with an early occurrence stays cheap. Nothing is
    // returned when all three ranges are empty, for example when every date is excluded.
    for (int years : {1, 10, 100}) {
        std::optional<EventInfo> best;
        for (Occurrence& o : expand(s, begin, local.add(CalUnit::Year, years, begin), local)) {
            // expand() does not sort by start, and a detached instance may have been moved ahead
            // of the others, so all are compared.
            if (!best || o.info.start < best->start)
                best = std::move(o.info);
        }
        if (best)
            return best;
    }
    return std::nullopt;
}

} // namespace Eds
