/*
 * Turns the iCalendar components of one event into a Series: makeSeries() sorts them into a master
 * and detached occurrences, readItem() reads the times, rules and fields of each, and setReach()
 * derives the span for the time index. Zoned times point to zones owned by libical or by the
 * ZoneTable, so the series keeps a reference to its table. The parsing runs under zoneLock(),
 * because libical alters shared zone data when it first uses a zone; helpers such as utcSecs()
 * take no lock and rely on their callers for it.
 */
#include "events/eds/EdsSeries.h"

#include "core/L.h"
#include "events/eds/IcalChoices.h"
#include "events/eds/RuleWalk.h"
#include "events/eds/TextPool.h"

#include <QDate>

#include <limits>

namespace Eds {

namespace {

std::optional<QString> propText(icalcomponent* c, icalproperty_kind kind)
{
    icalproperty* p = icalcomponent_get_first_property(c, kind);
    if (!p)
        return std::nullopt;
    return text(icalproperty_get_value_as_string(p));
}

ItemFields readFields(icalcomponent* c)
{
    TextPool& pool = TextPool::events();
    ItemFields e;
    // The placeholder stands for a missing SUMMARY; one that is present is taken as stored.
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_SUMMARY_PROPERTY))
        e.title = pool.shared(text(icalproperty_get_summary(p)));
    else
        e.title = L(QStringLiteral("（名称未設定）"));
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_LOCATION_PROPERTY)) {
        e.location = pool.shared(text(icalproperty_get_location(p)));
        e.hasLocation = true;
    }
    ItemNotes more;
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DESCRIPTION_PROPERTY))
        more.notes = pool.shared(text(icalproperty_get_description(p)));
    if (std::optional<QString> url = propText(c, ICAL_URL_PROPERTY))
        more.url = pool.shared(std::move(*url));
    // Allocated just for items that have notes or a URL; info() reads a null pointer as neither.
    if (more.notes || more.url)
        e.more = std::make_unique<const ItemNotes>(std::move(more));
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_TRANSP_PROPERTY))
        e.busy = icalproperty_get_transp(p) != ICAL_TRANSP_TRANSPARENT &&
                 icalproperty_get_transp(p) != ICAL_TRANSP_TRANSPARENTNOCONFLICT;
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_CREATED_PROPERTY)) {
        const icaltimetype t = icalproperty_get_created(p);
        // Widened before the multiplication, so that milliseconds do not overflow where time_t has
        // 32 bits.
        e.createdMs = qint64(icaltime_as_timet_with_zone(t, icaltimezone_get_utc_timezone())) * 1000;
        e.hasCreated = true;
    }
    std::vector<icalcomponent*> alarms;
    for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT))
        alarms.push_back(a);
    if (const std::optional<int> alarm = IcalChoices::readAlarms(alarms)) {
        e.alarmMinutes = *alarm;
        e.hasAlarm = true;
    }
    return e;
}

/// Reads DTEND or DURATION into the item's length.
void readDuration(icalcomponent* c, Item& it, ZoneTable& zones, const std::function<IcalZone(const char*)>& fetch)
{
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DTEND_PROPERTY)) {
        const icaltimetype end = readTime(p, icalproperty_get_dtend(p), zones, fetch);
        // DTEND is exclusive: a whole-day event from 10 to 12 May lasts 2 days. If either end is
        // floating, both are compared as wall times, since a floating time has no instant of its
        // own. Otherwise the instants count: 23:00 to 04:00 across a spring clock change is 4
        // hours, not 5. An end before the start gives 0.
        if (it.isDate)
            it.durationDays = std::max(0, julian(end) - julian(it.start));
        else if (isFloating(it.start) || isFloating(end))
            it.durationSecs = std::max<qint64>(0, wallSecs(end) - wallSecs(it.start));
        else
            it.durationSecs = std::max<qint64>(0, utcSecs(end) - utcSecs(it.start));
    } else if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY)) {
        const int secs = icaldurationtype_as_int(icalproperty_get_duration(p));
        // Whole-day items keep full days only: a duration of 36 hours is 129600 / 86400 = 1 day.
        if (it.isDate)
            it.durationDays = std::max(0, secs / 86400);
        else
            it.durationSecs = std::max(0, secs);
    } else if (it.isDate) {
        it.durationDays = 1;
    }
    // A DTEND on or before the start day gave 0 above, but a whole-day item has to cover at least
    // its own day.
    if (it.isDate && it.durationDays == 0)
        it.durationDays = 1;
}

/// The shortcuts of a master's walk: whole-day steps and the latest start that UNTIL allows.
void readSteps(const Item& it, Recurrence& r)
{
    // A fixed step in days exists only for one plain daily or weekly rule without extra dates.
    // Every two weeks on Tuesday gives 14 when the start is a Tuesday; a second weekday, a start
    // on another weekday or any other BY part leaves `stepDays` unset and the rule has to be
    // walked.
    if (it.rules.size() == 1 && r.rdates.empty()) {
        const icalrecurrencetype& rule = it.rules.front();
        // libical ends its BY arrays with ICAL_RECURRENCE_ARRAY_MAX, so that value in slot 0 means
        // the part is absent and in slot 1 that it has one entry. Position 0 means a plain
        // weekday, not "the second Tuesday".
        const bool onlyStartWeekday =
            rule.by_day[0] == ICAL_RECURRENCE_ARRAY_MAX ||
            (rule.by_day[1] == ICAL_RECURRENCE_ARRAY_MAX && icalrecurrencetype_day_position(rule.by_day[0]) == 0 &&
             int(icalrecurrencetype_day_day_of_week(rule.by_day[0])) == icaltime_day_of_week(it.start));
        const bool noOtherParts =
            rule.by_second[0] == ICAL_RECURRENCE_ARRAY_MAX && rule.by_minute[0] == ICAL_RECURRENCE_ARRAY_MAX &&
            rule.by_hour[0] == ICAL_RECURRENCE_ARRAY_MAX && rule.by_month_day[0] == ICAL_RECURRENCE_ARRAY_MAX &&
            rule.by_year_day[0] == ICAL_RECURRENCE_ARRAY_MAX && rule.by_week_no[0] == ICAL_RECURRENCE_ARRAY_MAX &&
            rule.by_month[0] == ICAL_RECURRENCE_ARRAY_MAX && rule.by_set_pos[0] == ICAL_RECURRENCE_ARRAY_MAX;
        const int interval = std::max<int>(rule.interval, 1);
        if (noOtherParts && rule.freq == ICAL_DAILY_RECURRENCE && rule.by_day[0] == ICAL_RECURRENCE_ARRAY_MAX)
            r.stepDays = interval;
        else if (noOtherParts && rule.freq == ICAL_WEEKLY_RECURRENCE && onlyStartWeekday)
            r.stepDays = 7 * interval;
        // Recorded even when no step was found; `stepDays` above 0 is what says that the shortcut
        // applies.
        r.stepCount = rule.count;
        r.stepUntil = rule.until;
    }
    // The bound needs an UNTIL on every rule; a single rule without one, even with a COUNT, leaves
    // `lastStart` unset. An UNTIL given as the date 10 June becomes 12 June 00:00 UTC, late enough
    // for any zone. Extra dates could lie beyond UNTIL, so they rule the bound out.
    if (!it.rules.empty() && r.rdates.empty()) {
        std::optional<Instant> last;
        for (const icalrecurrencetype& rule : it.rules) {
            if (icaltime_is_null_time(rule.until))
                return;
            // DATE and floating ends are a day wide at most in any zone.
            const Instant u = rule.until.is_date || isFloating(rule.until)
                                  ? Instant::fromMs((wallSecs(rule.until) + 2 * 86400) * 1000)
                                  : Instant::fromMs(utcSecs(rule.until) * 1000);
            last = last ? std::max(*last, u) : u;
        }
        r.lastStart = last;
    }
}

Item readItem(
    Ical comp, ZoneTable& zones, const std::function<IcalZone(const char*)>& fetch, const AppCalendar& local, bool keep)
{
    // Unless `keep` is set, the component is freed on return, so the item must not hold pointers
    // into it.
    Item it;
    icalcomponent* c = comp.get();
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY))
        it.start = readTime(p, icalproperty_get_dtstart(p), zones, fetch);
    // Set before readDuration(), which measures from the start and picks days or seconds by this
    // flag.
    it.isDate = it.start.is_date;
    readDuration(c, it, zones, fetch);
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
        it.rid = readTime(p, icalproperty_get_recurrenceid(p), zones, fetch);
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY))
        it.rules.push_back(icalproperty_get_rrule(p));
    std::vector<icaltimetype> rdates;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype d = icalproperty_get_rdate(p);
        // An RDATE holds either a time or a period; a period counts by its start.
        const icaltimetype t = icaltime_is_null_time(d.time) ? d.period.start : d.time;
        if (!icaltime_is_null_time(t))
            rdates.push_back(readTime(p, t, zones, fetch));
    }
    it.repeats = !it.rules.empty() || !rdates.empty();
    if (it.repeats) {
        auto r = std::make_unique<Recurrence>();
        r->rdates = std::move(rdates);
        // Exceptions only matter to an item that repeats.
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY))
            r->exdateKeys.insert(ridKey(readTime(p, icalproperty_get_exdate(p), zones, fetch)));
        // Needs the start, the rules and the extra dates in place, since all three decide whether
        // a shortcut exists.
        readSteps(it, *r);
        // An item with extra dates but no rule has `repeats` set, so it is expanded, yet it is not
        // reported as recurring.
        r->isRecurring = !it.rules.empty();
        r->shown = IcalChoices::read(it.rules, local);
        it.recurrence = std::move(r);
    }
    it.base = readFields(c);
    it.base.isAllDay = it.isDate;
    // An instant that does not depend on the user's zone is worked out now, under the lock, so
    // that Mirror::events() can answer for single events without libical. Whole-day and floating
    // items must be placed anew at each read.
    if (!it.isDate && !isFloating(it.start)) {
        it.fixedStartMs = utcSecs(it.start) * 1000;
        it.isFixed = true;
    }
    if (keep)
        it.comp = share(std::move(comp));
    return it;
}

/// A zone read from a calendar with only the rules that a zone can use: its changes repeat yearly. libical
/// expands a zone's rules up to a far year on first use, under the zone lock; a rule of seconds would never end.
IcalZone tamed(IcalZone zone)
{
    icalcomponent* c = zone ? icaltimezone_get_component(zone.get()) : nullptr;
    if (!c)
        return zone;
    auto unfit = [](icalproperty* p) {
        const icalrecurrencetype r = icalproperty_get_rrule(p);
        return r.freq != ICAL_YEARLY_RECURRENCE || neverMatches(r);
    };
    // A first pass that merely looks, so that a zone with fit rules is returned without a copy.
    bool clean = true;
    for (icalcomponent* sub = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); sub && clean;
         sub = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        for (icalproperty* p = icalcomponent_get_first_property(sub, ICAL_RRULE_PROPERTY); p && clean;
             p = icalcomponent_get_next_property(sub, ICAL_RRULE_PROPERTY))
            clean = !unfit(p);
    }
    if (clean)
        return zone;
    icalcomponent* copy = icalcomponent_new_clone(c);
    for (icalcomponent* sub = icalcomponent_get_first_component(copy, ICAL_ANY_COMPONENT); sub;
         sub = icalcomponent_get_next_component(copy, ICAL_ANY_COMPONENT)) {
        // Collected first and removed afterwards, because libical keeps the position of the
        // iteration inside the component. Removing a property does not free it; that is a step of
        // its own.
        std::vector<icalproperty*> drop;
        for (icalproperty* p = icalcomponent_get_first_property(sub, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(sub, ICAL_RRULE_PROPERTY)) {
            if (unfit(p))
                drop.push_back(p);
        }
        for (icalproperty* p : drop) {
            icalcomponent_remove_property(sub, p);
            icalproperty_free(p);
        }
    }
    IcalZone out(icaltimezone_new());
    // The new zone takes over the clone. The zone passed in goes away on return, together with the
    // component that was cloned.
    icaltimezone_set_component(out.get(), copy);
    return out;
}

/// The latest start that a master's rules and dates allow; none when a rule has no end that is cheap to find.
std::optional<Instant> lastStartOf(const Item& m, const AppCalendar& local)
{
    // Starts from the first occurrence and only moves later. Exception dates are not subtracted,
    // so the result is an upper bound, not necessarily a start that shows.
    Instant last = toInstant(m.start, local);
    const Recurrence& rec = *m.recurrence;
    for (const icalrecurrencetype& r : m.rules) {
        if (!icaltime_is_null_time(r.until)) {
            last = std::max(last, toInstant(r.until, local));
        } else if (r.count > 0 && rec.stepDays > 0) {
            // The first occurrence counts too: COUNT=10 with a step of 7 days ends 9 * 7 = 63 days
            // after the start. Calendar days are added, not seconds, so a clock change does not
            // shift the time of day.
            last = std::max(last, local.add(CalUnit::Day, (r.count - 1) * rec.stepDays, toInstant(m.start, local)));
        } else if (r.count > 0 && isSubDaily(r) && !hasParts(r)) {
            // The same for steps below a day, in seconds: COUNT=25 with a step of 3600 ends 24 *
            // 3600 seconds, one day, after the start.
            last = std::max(last, toInstant(m.start, local).addSecs(double(r.count - 1) * double(stepSecs(r))));
        } else if (neverMatches(r)) {
            continue; // only the start shows
        } else {
            // One rule without a cheap end is enough to make setReach() treat the whole series as
            // endless.
            return std::nullopt;
        }
    }
    for (const icaltimetype& t : rec.rdates)
        last = std::max(last, toInstant(t, local));
    return last;
}

/// Sets the span that the time index files a series under. DATE and floating times move with the user's zone,
/// so every bound has two days of slack; callers hold zoneLock().
void setReach(Series& s, const AppCalendar& local)
{
    // Zones lie between UTC-12 and UTC+14, so a wall time moves by at most 26 hours when the
    // user's zone changes; two days cover that. An event on 10 June from 09:00 to 10:00 is filed
    // from 8 June 09:00 to 12 June 10:00.
    constexpr qint64 kSlackMs = 2 * 86400 * 1000LL;
    std::optional<Instant> from;
    std::optional<Instant> to;
    auto widen = [&](Instant a, Instant b) {
        from = from ? std::min(*from, a) : a;
        to = to ? std::max(*to, b) : b;
    };
    auto span = [&](const Item& it, Instant start) {
        const Instant end =
            it.isDate ? start.addSecs(double(it.durationDays) * 86400.0) : start.addMs(it.durationSecs * 1000);
        widen(start, end);
    };
    bool endless = false;
    if (s.master) {
        const Item& m = *s.master;
        const Instant start = toInstant(m.start, local);
        span(m, start);
        if (m.recurrence) {
            for (const icaltimetype& t : m.recurrence->rdates)
                span(m, toInstant(t, local));
        }
        if (!m.rules.empty()) {
            if (const auto last = lastStartOf(m, local))
                span(m, *last);
            else
                endless = true;
        }
    }
    // Detached occurrences may have been moved before the master's start or past its last one, so
    // each widens the span.
    for (const auto& [key, d] : s.detached)
        span(d, toInstant(d.start, local));
    // Relies on the series having a master or a detached item, which makeSeries() checks first;
    // otherwise both bounds are empty. An endless series takes the largest value without slack,
    // since adding to it would overflow.
    s.reachFrom = from->addMs(-kSlackMs);
    s.reachTo = endless ? Instant::fromMs(std::numeric_limits<qint64>::max()) : to->addMs(kSlackMs);
}

} // namespace

qint64 utcSecs(const icaltimetype& t)
{
    // A time without a zone is taken as UTC. The caller holds zoneLock() when the time is zoned.
    return static_cast<qint64>(icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone()));
}

bool isFloating(const icaltimetype& t)
{
    // A time whose TZID could not be resolved has no zone either, so it counts as floating and
    // follows the user's zone.
    return !t.is_date && !t.zone && !icaltime_is_utc(t);
}

qint64 wallSecs(const icaltimetype& t)
{
    // Seconds of a wall time read as if it were UTC: differences of two floating times.
    icaltimetype u = t;
    u.zone = nullptr;
    return static_cast<qint64>(icaltime_as_timet(u));
}

qint64 floorDiv(qint64 a, qint64 b)
{
    // Rounds down, where plain division rounds towards zero: -1 over 86400 gives -1, not 0. `b`
    // must be positive.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int julian(const icaltimetype& t)
{
    return static_cast<int>(QDate(t.year, t.month, t.day).toJulianDay());
}

icaltimetype wallTime(qint64 secs, const icaltimezone* zone)
{
    icaltimetype t = icaltime_from_timet_with_zone(static_cast<time_t>(secs), 0, const_cast<icaltimezone*>(zone));
    // This libical marks the result as UTC whatever the zone; the wall time is right.
    t.zone = zone;
    return t;
}

std::mutex& zoneLock()
{
    // One lock for the process, as libical's zone data is global. It is not recursive: code that
    // runs inside makeSeries() must not take it again.
    static std::mutex lock;
    return lock;
}

icaltimezone* ZoneTable::resolve(const char* tzid, const std::function<IcalZone(const char*)>& fetch)
{
    if (!tzid || !*tzid)
        return nullptr;
    const std::string key(tzid);
    // Failures are remembered as null too, so an unknown id is fetched once per table.
    if (auto found = m_known.find(key); found != m_known.end())
        return found->second;
    // Tried first as a full TZID, then as a plain location name such as "Europe/Berlin".
    icaltimezone* zone = icaltimezone_get_builtin_timezone_from_tzid(tzid);
    if (!zone)
        zone = icaltimezone_get_builtin_timezone(tzid);
    if (!zone && fetch) {
        if (IcalZone owned = tamed(fetch(tzid))) {
            zone = owned.get();
            // `m_owned` keeps the zone alive while `m_known` and the times hold bare pointers. It
            // is not replaced later, since a known id returns early above.
            m_owned[key] = std::move(owned);
        }
    }
    m_known[key] = zone; // unknown ids stay floating: read in the user's zone rather than silently as UTC
    return zone;
}

Instant toInstant(const icaltimetype& t, const AppCalendar& local)
{
    // Whole-day and floating times are placed in the zone of `local`, so their instants change
    // with it; a zoned or UTC time gives the same instant for every user.
    if (t.is_date)
        return local.date(t.year, t.month, t.day);
    if (isFloating(t))
        return local.date(t.year, t.month, t.day, t.hour, t.minute, t.second);
    return Instant::fromMs(utcSecs(t) * 1000);
}

// Exception dates and detached occurrences are matched by this key. Second 100 gives 400 as an
// instant and 402 as a floating time, while day 100 gives 401, so a value matches only one of its
// own kind.
qint64 ridKey(const icaltimetype& t)
{
    // The kind in the low bits keeps a day, a floating time and an instant apart.
    if (t.is_date)
        return qint64(julian(t)) * 4 + 1;
    if (isFloating(t))
        return wallSecs(t) * 4 + 2;
    return utcSecs(t) * 4;
}

icaltimetype
readTime(icalproperty* p, icaltimetype value, ZoneTable& zones, const std::function<IcalZone(const char*)>& fetch)
{
    // A date or a UTC time needs no zone, so a TZID beside it is ignored.
    if (value.is_date || icaltime_is_utc(value))
        return value;
    if (icalparameter* tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
        if (icaltimezone* zone = zones.resolve(icalparameter_get_tzid(tz), fetch))
            value.zone = zone;
    }
    return value;
}

std::shared_ptr<const Series> makeSeries(const QString& uid,
                                         std::vector<Ical> comps,
                                         const QString& calendarID,
                                         const QString& eventID,
                                         const std::shared_ptr<ZoneTable>& zones,
                                         const std::function<IcalZone(const char*)>& fetch,
                                         const AppCalendar& local,
                                         bool keepComponents)
{
    auto s = std::make_shared<Series>();
    s->uid = uid;
    s->eventID = eventID;
    s->calendarID = calendarID;
    s->hasComponents = keepComponents;
    s->zones = zones;
    // Held for the whole parse, including any call of `fetch`, which therefore must not wait for
    // this lock.
    std::lock_guard guard(zoneLock());
    for (Ical& c : comps) {
        if (!c)
            continue;
        if (icalcomponent_isa(c.get()) == ICAL_VCALENDAR_COMPONENT) {
            icalcomponent* inner = icalcomponent_get_first_component(c.get(), ICAL_VEVENT_COMPONENT);
            if (!inner)
                continue;
            // The inner event belongs to its wrapper, which this assignment frees, so it has to be
            // cloned first.
            c = Ical(icalcomponent_new_clone(inner));
        }
        if (icalcomponent_isa(c.get()) != ICAL_VEVENT_COMPONENT)
            continue;
        Item it = readItem(std::move(c), *zones, fetch, local, keepComponents);
        // A bare back pointer, from which info() takes the ids and the repeat. It holds because
        // the item lives inside this Series, whose address stays the same.
        it.base.series = s.get();
        // No RECURRENCE-ID means the master. With two masters, or two detached items of the same
        // key, the later one replaces the earlier.
        if (icaltime_is_null_time(it.rid))
            s->master = std::move(it);
        else
            s->detached[ridKey(it.rid)] = std::move(it);
    }
    if (!s->master && s->detached.empty())
        return nullptr;
    setReach(*s, local);
    // A day step together with its count and end describes the rule fully, so the bulky rules are
    // dropped. This must follow setReach(), which still reads them. A series that keeps its
    // components keeps its rules as well.
    if (!keepComponents && s->master && s->master->recurrence && s->master->recurrence->stepDays > 0) {
        s->master->rules.clear();
    }
    return s;
}

StoredTime::StoredTime(const icaltimetype& t)
    : zone(t.zone), year(t.year), month(qint16(t.month)), day(qint16(t.day)), hour(qint16(t.hour)),
      minute(qint16(t.minute)), second(qint16(t.second)), is_date(qint8(t.is_date)), is_daylight(qint8(t.is_daylight))
{
}

StoredTime::operator icaltimetype() const
{
    // Starting from the null time gives the fields that StoredTime does not hold a defined value.
    icaltimetype t = icaltime_null_time();
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.is_date = is_date;
    t.is_daylight = is_daylight;
    t.zone = zone;
    return t;
}

void RuleList::push_back(const icalrecurrencetype& rule)
{
    // Allocated with the first rule, so an item that does not repeat carries just a pointer;
    // rules() answers with a shared empty list until then.
    if (!m_rules)
        m_rules = std::make_unique<Rules>();
    m_rules->push_back(rule);
}

const RuleList::Rules& RuleList::rules() const
{
    static const Rules none;
    return m_rules ? *m_rules : none;
}

const DetachedItems::Map& DetachedItems::items() const
{
    static const Map none;
    return m_items ? *m_items : none;
}

EventInfo ItemFields::info(Instant start, Instant end) const
{
    // Built in place: every range read makes one of these per occurrence.
    static const IcalChoices::ReadRepeat kSingle;
    // The repeat comes from the master even for a detached item, so a moved occurrence still shows
    // how its series repeats. A series of detached items alone has no master and shows as single.
    const Recurrence* r = series->master ? series->master->recurrence.get() : nullptr;
    const IcalChoices::ReadRepeat& shown = r ? r->shown : kSingle;
    return EventInfo{
        .eventID = series->eventID,
        .title = title,
        .start = start,
        .end = end,
        .isAllDay = isAllDay,
        .location = hasLocation ? std::optional(location) : std::nullopt,
        .notes = more ? more->notes : std::nullopt,
        .calendarID = series->calendarID,
        .isRecurring = r && r->isRecurring,
        .repeatChoice = shown.choice,
        .repeatFreq = shown.freq,
        .repeatInterval = shown.interval,
        .repeatEnd = shown.end,
        .alarmMinutes = hasAlarm ? std::optional(alarmMinutes) : std::nullopt,
        .busy = busy,
        .url = more ? more->url : std::nullopt,
        .created = hasCreated ? std::optional(Instant::fromMs(createdMs)) : std::nullopt,
        .externalID = series->uid,
    };
}

std::vector<Ical> componentsOf(const Series& s)
{
    std::vector<Ical> out;
    if (!s.hasComponents)
        return out;
    // Deep copies, so a caller can edit them while other threads go on sharing the originals. The
    // cast is there because libical's clone call takes a non-const pointer.
    auto copy = [](const SharedIcal& c) { return Ical(icalcomponent_new_clone(const_cast<icalcomponent*>(c.get()))); };
    if (s.master)
        out.push_back(copy(s.master->comp));
    for (const auto& [key, d] : s.detached)
        out.push_back(copy(d.comp));
    return out;
}

} // namespace Eds
