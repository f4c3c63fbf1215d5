/*
 * Steps secondly, minutely and hourly rules by arithmetic and recognises rules whose parts no date
 * can meet. Each candidate is first + k * step, so a walk can start at the k its range asks for,
 * and the day and time filters skip ahead by raising k, which keeps the rule's phase. Seconds
 * become wall times through wallOf and go back through the caller's secsOf, so the two must agree
 * on zones. Each instant looked at counts towards kMaxRuleVisits, which ends a walk that finds
 * nothing.
 */
#include "events/eds/RuleWalk.h"

#include "events/eds/EdsSeries.h"

#include <QDate>

#include <algorithm>

namespace Eds {

namespace {

// Marks the end of a BY list. A full list has no mark, so loops check the array's size as well.
constexpr short kEnd = ICAL_RECURRENCE_ARRAY_MAX;

template <size_t N> bool has(const short (&list)[N])
{
    return list[0] != kEnd;
}

template <size_t N> bool contains(const short (&list)[N], int v)
{
    for (size_t i = 0; i < N && list[i] != kEnd; ++i) {
        if (list[i] == v)
            return true;
    }
    return false;
}

// Drops the leap-month flag that libical can pack into a BYMONTH value.
int monthOf(short encoded)
{
    return icalrecurrencetype_month_month(encoded);
}

/// Whether a month-day (negative: from the month's end) exists in a month of that length.
bool dayFits(int monthDay, int length)
{
    return monthDay != 0 && std::abs(monthDay) <= length;
}

/// The wall date and time of `secs` in the zone of `start` (the user's calendar for floating ones).
icaltimetype wallOf(qint64 secs, const icaltimetype& start)
{
    // Seconds of a floating start count its wall clock directly, so the branch below applies no
    // offset; secsOf must count them the same way.
    if (start.zone || icaltime_is_utc(start))
        return wallTime(secs, start.zone ? start.zone : icaltimezone_get_utc_timezone());
    icaltimetype t = icaltime_from_timet_with_zone(static_cast<time_t>(secs), 0, nullptr);
    t.zone = nullptr;
    return t;
}

// The parts are joined by "and", the values within one part by "or"; an absent part accepts any
// day.
bool dayMatches(const icalrecurrencetype& r, const icaltimetype& t)
{
    if (has(r.by_month)) {
        bool any = false;
        for (size_t i = 0; i < ICAL_BY_MONTH_SIZE && r.by_month[i] != kEnd; ++i)
            any = any || monthOf(r.by_month[i]) == t.month;
        if (!any)
            return false;
    }
    const int length = icaltime_days_in_month(t.month, t.year);
    // The second test counts from the month's end: the 31st of a 31-day month is 31 - 31 - 1 = -1.
    if (has(r.by_month_day) && !contains(r.by_month_day, t.day) && !contains(r.by_month_day, t.day - length - 1))
        return false;
    if (has(r.by_year_day)) {
        const int yd = icaltime_day_of_year(t);
        const int yearLength = icaltime_days_in_year(t.year);
        if (!contains(r.by_year_day, yd) && !contains(r.by_year_day, yd - yearLength - 1))
            return false;
    }
    if (has(r.by_day)) {
        bool any = false;
        // Only the weekday is compared; a position such as the 2 in 2MO is ignored.
        for (size_t i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != kEnd; ++i)
            any = any || int(icalrecurrencetype_day_day_of_week(r.by_day[i])) == icaltime_day_of_week(t);
        if (!any)
            return false;
    }
    return true;
}

bool timeMatches(const icalrecurrencetype& r, const icaltimetype& t)
{
    return (!has(r.by_hour) || contains(r.by_hour, t.hour)) && (!has(r.by_minute) || contains(r.by_minute, t.minute)) &&
           (!has(r.by_second) || contains(r.by_second, t.second));
}

} // namespace

bool isSubDaily(const icalrecurrencetype& r)
{
    return r.freq == ICAL_SECONDLY_RECURRENCE || r.freq == ICAL_MINUTELY_RECURRENCE || r.freq == ICAL_HOURLY_RECURRENCE;
}

qint64 stepSecs(const icalrecurrencetype& r)
{
    // Anything else counts as hourly, so callers check isSubDaily first. An interval below 1 is
    // taken as 1, since the walk divides by the step.
    const qint64 unit = r.freq == ICAL_SECONDLY_RECURRENCE ? 1 : r.freq == ICAL_MINUTELY_RECURRENCE ? 60 : 3600;
    return unit * std::max<qint64>(1, r.interval);
}

bool hasParts(const icalrecurrencetype& r)
{
    return has(r.by_second) || has(r.by_minute) || has(r.by_hour) || has(r.by_day) || has(r.by_month_day) ||
           has(r.by_year_day) || has(r.by_week_no) || has(r.by_month) || has(r.by_set_pos);
}

// True is certain, false is not: year day 1 together with February passes here although no date
// has both.
bool neverMatches(const icalrecurrencetype& r)
{
    // A month-day list that no listed month (or no month at all) has.
    if (has(r.by_month_day)) {
        int longest = 0;
        if (has(r.by_month)) {
            for (size_t i = 0; i < ICAL_BY_MONTH_SIZE && r.by_month[i] != kEnd; ++i) {
                const int m = monthOf(r.by_month[i]);
                // February counts 29 days, as some year has them. Day 30 with only BYMONTH=2 never
                // matches; with March added it may. If no listed month is valid, longest stays 0
                // and no day fits.
                if (m >= 1 && m <= 12)
                    longest = std::max(longest, m == 2 ? 29 : icaltime_days_in_month(m, 2001));
            }
        } else {
            longest = 31;
        }
        bool any = false;
        for (size_t i = 0; i < ICAL_BY_MONTHDAY_SIZE && r.by_month_day[i] != kEnd; ++i)
            any = any || dayFits(r.by_month_day[i], longest);
        if (!any)
            return true;
    }
    if (has(r.by_month)) {
        bool any = false;
        for (size_t i = 0; i < ICAL_BY_MONTH_SIZE && r.by_month[i] != kEnd; ++i)
            any = any || (monthOf(r.by_month[i]) >= 1 && monthOf(r.by_month[i]) <= 12);
        if (!any)
            return true;
    }
    // One value in range is enough to keep the rule. Signs are dropped only for year days and
    // weeks, which may count from the end; an hour of -1 is out of range.
    auto allOutside = [](const auto& list, size_t size, int lo, int hi, bool signedValues) {
        if (list[0] == kEnd)
            return false;
        for (size_t i = 0; i < size && list[i] != kEnd; ++i) {
            const int v = signedValues ? std::abs(list[i]) : list[i];
            if (v >= lo && v <= hi)
                return false;
        }
        return true;
    };
    return allOutside(r.by_year_day, ICAL_BY_YEARDAY_SIZE, 1, 366, true) ||
           allOutside(r.by_week_no, ICAL_BY_WEEKNO_SIZE, 1, 53, true) ||
           allOutside(r.by_hour, ICAL_BY_HOUR_SIZE, 0, 23, false) ||
           allOutside(r.by_minute, ICAL_BY_MINUTE_SIZE, 0, 59, false) ||
           allOutside(r.by_second, ICAL_BY_SECOND_SIZE, 0, 60, false);
}

void walkSubDaily(const icalrecurrencetype& r,
                  const icaltimetype& start,
                  qint64 fromSecs,
                  qint64 toSecs,
                  const std::function<qint64(const icaltimetype&)>& secsOf,
                  const std::function<bool(const icaltimetype&)>& take,
                  WalkStats* stats)
{
    WalkStats local;
    // Visits add up in the caller's stats, so calls sharing one object also share the bound.
    WalkStats& st = stats ? *stats : local;
    const qint64 step = stepSecs(r);
    const qint64 first = secsOf(start);
    qint64 last = toSecs;
    if (!icaltime_is_null_time(r.until)) {
        icaltimetype until = r.until;
        // UNTIL is inclusive, so a DATE lets the whole of that day in.
        if (until.is_date) {
            until.is_date = 0;
            until.hour = 23;
            until.minute = 59;
            until.second = 59;
        }
        last = std::min(last, secsOf(until));
    }
    // Week numbers and set positions need the whole period around an instant: such a rule shows its first
    // occurrence only.
    if (has(r.by_week_no) || has(r.by_set_pos)) {
        if (first >= fromSecs && first <= last)
            take(start);
        return;
    }
    const bool parts = hasParts(r);
    if (!parts) {
        // Rounds up to the first step in the range: with first 1000, step 3600 and fromSecs 5000,
        // k is 2, at 8200. The subtraction must not overflow, so an open lower bound has to stay
        // well above the smallest qint64.
        qint64 k = std::max<qint64>(0, floorDiv(fromSecs - first + step - 1, step));
        for (; first + k * step <= last; ++k) {
            // Without parts k is also the occurrence's index, so COUNT=5 ends after k = 4.
            if (r.count > 0 && k >= r.count)
                return;
            if (st.visits >= kMaxRuleVisits)
                return;
            ++st.visits;
            if (!take(wallOf(first + k * step, start)))
                return;
        }
        return;
    }
    // With parts, a COUNT counts matches from the start; without one the walk may begin at the range.
    qint64 k = r.count > 0 ? 0 : std::max<qint64>(0, floorDiv(fromSecs - first + step - 1, step));
    int matched = 0;
    int lastDayKey = -1;
    bool dayOk = false;
    while (first + k * step <= last) {
        if (st.visits >= kMaxRuleVisits)
            return;
        ++st.visits;
        const qint64 at = first + k * step;
        const icaltimetype t = wallOf(at, start);
        // Differs for each date: 31 December adds 415, which is 15 into the next year's 400 and
        // below its 1 January at 33.
        const int dayKey = t.year * 400 + t.month * 32 + t.day;
        if (dayKey != lastDayKey) {
            lastDayKey = dayKey;
            dayOk = dayMatches(r, t);
        }
        if (!dayOk) {
            // Jump to the next wall day: nothing of this one matches.
            icaltimetype next = t;
            next.hour = 0;
            next.minute = 0;
            next.second = 0;
            icaltime_adjust(&next, 1, 0, 0, 0);
            const qint64 nextSecs = secsOf(next);
            // Hourly steps of 4 from Monday 09:00 with BYDAY=TU: midnight is 54000 s on, so k goes
            // from 0 to 4, Tuesday 01:00. At least k + 1 ensures progress whatever secsOf returns.
            k = std::max(k + 1, floorDiv(nextSecs - first + step - 1, step));
            continue;
        }
        if (!timeMatches(r, t)) {
            // Skip to the next hour or minute when the hour or minute is not listed (steps keep their phase).
            qint64 skipTo = at + 1;
            // At 10:20:30 an unlisted hour skips 2370 s to 11:00:00, an unlisted minute 30 s to
            // 10:21:00. An unlisted second just takes the next step.
            if (has(r.by_hour) && !contains(r.by_hour, t.hour))
                skipTo = at + (60 - t.minute) * 60 - t.second;
            else if (has(r.by_minute) && !contains(r.by_minute, t.minute))
                skipTo = at + 60 - t.second;
            k = std::max(k + 1, floorDiv(skipTo - first + step - 1, step));
            continue;
        }
        ++k;
        // Counted before the range check, because matches ahead of fromSecs use up the COUNT too.
        if (r.count > 0 && ++matched > r.count)
            return;
        if (at < fromSecs)
            continue;
        if (!take(t))
            return;
    }
}

} // namespace Eds
