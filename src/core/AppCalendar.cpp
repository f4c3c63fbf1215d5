/*
 * Converts between instants and local dates with an ICU calendar, finds where periods start, and
 * moves or compares dates. The ICU object holds one current time, which even const queries
 * overwrite, so a query locks the object's mutex, sets a time or fields, and reads the answer
 * before letting go. That mutex is not recursive: code holding it may use the Impl helpers but not
 * the public methods that lock it again. Methods built from other public methods therefore call
 * them while not holding the lock.
 */
#include "core/AppCalendar.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <mutex>

namespace {

// The caller owns the result. An id ICU does not know yields its unknown zone, which follows GMT,
// rather than null.
icu::TimeZone* makeZone(const QString& zoneId)
{
    if (zoneId.isEmpty())
        return icu::TimeZone::createDefault();
    const std::u16string id = zoneId.toStdU16String();
    return icu::TimeZone::createTimeZone(icu::UnicodeString(id.data(), static_cast<int32_t>(id.size())));
}

// Weekdays use ICU's numbers, 1 for Sunday to 7 for Saturday; anything else, such as 0 or 8,
// becomes Sunday.
int clampWeekday(int weekday)
{
    return weekday >= 1 && weekday <= 7 ? weekday : 1;
}

} // namespace

// The helpers take no lock themselves; whoever calls them must hold it. They are const but still
// move the calendar's current time.
struct AppCalendar::Impl {
    std::unique_ptr<icu::Calendar> cal;
    mutable std::mutex lock;

    void setInstant(Instant t) const
    {
        UErrorCode status = U_ZERO_ERROR;
        cal->setTime(static_cast<UDate>(t.ms()), status);
    }
    // Reading the time makes ICU resolve fields that were set but not yet computed.
    Instant instant() const
    {
        UErrorCode status = U_ZERO_ERROR;
        const UDate d = cal->getTime(status);
        return Instant::fromMs(static_cast<qint64>(d));
    }
    int get(UCalendarDateFields field) const
    {
        UErrorCode status = U_ZERO_ERROR;
        return cal->get(field, status);
    }
    void clearTimeOfDay() const
    {
        cal->set(UCAL_HOUR_OF_DAY, 0);
        cal->set(UCAL_MINUTE, 0);
        cal->set(UCAL_SECOND, 0);
        cal->set(UCAL_MILLISECOND, 0);
    }
    // Midnight of the day that holds the calendar's current time. A zone whose day starts with a skipped
    // midnight resolves to the first valid time of that day.
    void toStartOfDay() const
    {
        // All four are read before clear() wipes them. UCAL_YEAR counts within an era, so the era
        // is set again too; without it a BC year would come back as AD.
        const int y = get(UCAL_YEAR);
        const int era = get(UCAL_ERA);
        const int m = get(UCAL_MONTH);
        const int d = get(UCAL_DATE);
        cal->clear();
        cal->set(UCAL_ERA, era);
        cal->set(y, m, d, 0, 0, 0);
    }
    void toStartOfWeek(int firstWeekday) const
    {
        toStartOfDay();
        const int wd = get(UCAL_DAY_OF_WEEK);
        // Adding 7 keeps the remainder from going negative: with Monday (2) first, Sunday (1)
        // gives (1 - 2 + 7) % 7 = 6 days back.
        const int back = (wd - firstWeekday + 7) % 7;
        if (back != 0) {
            UErrorCode status = U_ZERO_ERROR;
            cal->add(UCAL_DATE, -back, status);
            // The step back keeps the wall-clock time, so a day that began at 01:00 would
            // otherwise lead to 01:00 on the week's first day.
            toStartOfDay();
        }
    }
};

AppCalendar::AppCalendar(int firstWeekday, const QString& zoneId)
    : m_impl(std::make_unique<Impl>()), m_firstWeekday(clampWeekday(firstWeekday))
{
    UErrorCode status = U_ZERO_ERROR;
    // The ICU calendar takes ownership of the zone.
    m_impl->cal.reset(new icu::GregorianCalendar(makeZone(zoneId), icu::Locale::getRoot(), status));
    // Proleptic Gregorian: no Julian switch in 1582, as every other calendar rule of the app assumes.
    static_cast<icu::GregorianCalendar*>(m_impl->cal.get())->setGregorianChange(-8.64e15, status);
    m_impl->cal->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(m_firstWeekday));
    // Week 1 is the first with at least four days in the new year. With Monday first, 1 January
    // 2021, a Friday, still belongs to week 53.
    m_impl->cal->setMinimalDaysInFirstWeek(4);
    // A time inside a gap moves to the gap's end: 02:30 becomes 03:00 when clocks jump from 02:00
    // to 03:00.
    m_impl->cal->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    // A time that occurs twice when clocks go back means the earlier one.
    m_impl->cal->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
}

AppCalendar::AppCalendar(const AppCalendar& other)
    : m_impl(std::make_unique<Impl>()), m_firstWeekday(other.m_firstWeekday)
{
    // Queries on the source change its calendar, so it must be locked while cloned. The clone
    // carries zone and week settings along, and the new object has its own mutex.
    std::lock_guard guard(other.m_impl->lock);
    m_impl->cal.reset(other.m_impl->cal->clone());
}

AppCalendar& AppCalendar::operator=(const AppCalendar& other)
{
    if (this != &other) {
        // The copy is complete before this object changes, and it takes the old calendar away with
        // it when it goes out of scope.
        AppCalendar copy(other);
        std::swap(m_impl, copy.m_impl);
        m_firstWeekday = other.m_firstWeekday;
    }
    return *this;
}

// Defined here because Impl must be a complete type where the unique_ptr deletes it.
AppCalendar::~AppCalendar() = default;

void AppCalendar::setFirstWeekday(int weekday)
{
    // Kept in two places that must agree: startOfWeek uses this member, weekOfYear the ICU
    // setting.
    m_firstWeekday = clampWeekday(weekday);
    std::lock_guard guard(m_impl->lock);
    m_impl->cal->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(m_firstWeekday));
}

QString AppCalendar::zoneId() const
{
    std::lock_guard guard(m_impl->lock);
    icu::UnicodeString id;
    m_impl->cal->getTimeZone().getID(id);
    return QString(reinterpret_cast<const QChar*>(id.getBuffer()), id.length());
}

// Months are shifted from ICU's 0-based count to 1–12, as date() expects. The extended year runs
// on through zero, so 1 BC is 0. Milliseconds are not reported.
DateParts AppCalendar::parts(Instant t) const
{
    std::lock_guard guard(m_impl->lock);
    m_impl->setInstant(t);
    DateParts p;
    p.year = m_impl->get(UCAL_EXTENDED_YEAR);
    p.month = m_impl->get(UCAL_MONTH) + 1;
    p.day = m_impl->get(UCAL_DATE);
    p.hour = m_impl->get(UCAL_HOUR_OF_DAY);
    p.minute = m_impl->get(UCAL_MINUTE);
    p.second = m_impl->get(UCAL_SECOND);
    p.weekday = m_impl->get(UCAL_DAY_OF_WEEK);
    return p;
}

// Clearing first drops leftovers of the previous query, milliseconds included. ICU is lenient by
// default, so values out of range roll over: 30 February 2024 becomes 1 March, and month 13 the
// next January.
Instant AppCalendar::date(int year, int month, int day, int hour, int minute, int second) const
{
    std::lock_guard guard(m_impl->lock);
    m_impl->cal->clear();
    m_impl->cal->set(UCAL_EXTENDED_YEAR, year);
    m_impl->cal->set(UCAL_MONTH, month - 1);
    m_impl->cal->set(UCAL_DATE, day);
    m_impl->cal->set(UCAL_HOUR_OF_DAY, hour);
    m_impl->cal->set(UCAL_MINUTE, minute);
    m_impl->cal->set(UCAL_SECOND, second);
    return m_impl->instant();
}

Instant AppCalendar::atTime(Instant day, int hour, int minute, int second) const
{
    const DateParts p = parts(day);
    return date(p.year, p.month, p.day, hour, minute, second);
}

Instant AppCalendar::startOfDay(Instant t) const
{
    std::lock_guard guard(m_impl->lock);
    m_impl->setInstant(t);
    m_impl->toStartOfDay();
    return m_impl->instant();
}

Instant AppCalendar::startOfWeek(Instant t) const
{
    std::lock_guard guard(m_impl->lock);
    m_impl->setInstant(t);
    m_impl->toStartOfWeek(m_firstWeekday);
    return m_impl->instant();
}

Instant AppCalendar::startOfMonth(Instant t) const
{
    const DateParts p = parts(t);
    return date(p.year, p.month, 1);
}

Instant AppCalendar::startOfQuarter(Instant t) const
{
    const DateParts p = parts(t);
    // Integer division finds the quarter: August gives (8 - 1) / 3 * 3 + 1 = 7, July.
    return date(p.year, (p.month - 1) / 3 * 3 + 1, 1);
}

Instant AppCalendar::startOfYear(Instant t) const
{
    return date(parts(t).year, 1, 1);
}

Instant AppCalendar::startOf(CalUnit unit, Instant t) const
{
    switch (unit) {
    case CalUnit::Second:
        // Rounds down before 1970 too: for -1500 the inner sum gives 500 and the result is -2000,
        // where a plain remainder would give -1000, later than t.
        return Instant::fromMs(t.ms() - ((t.ms() % 1000) + 1000) % 1000);
    case CalUnit::Minute: {
        const DateParts p = parts(t);
        return date(p.year, p.month, p.day, p.hour, p.minute, 0);
    }
    case CalUnit::Hour: {
        const DateParts p = parts(t);
        return date(p.year, p.month, p.day, p.hour, 0, 0);
    }
    case CalUnit::Day:
        return startOfDay(t);
    case CalUnit::Week:
        return startOfWeek(t);
    case CalUnit::Month:
        return startOfMonth(t);
    case CalUnit::Quarter:
        return startOfQuarter(t);
    case CalUnit::Year:
        return startOfYear(t);
    }
    return t;
}

// Seconds, minutes and hours are elapsed time; days and longer units keep the wall clock. Over a
// night that loses an hour, one day from 09:00 ends at 09:00, but 24 hours end at 10:00. A month
// from 31 January ends on the last day of February.
Instant AppCalendar::add(CalUnit unit, int n, Instant t) const
{
    if (n == 0)
        return t;
    UCalendarDateFields field = UCAL_DATE;
    int amount = n;
    switch (unit) {
    case CalUnit::Second:
        return t.addMs(qint64(n) * 1000);
    case CalUnit::Minute:
        return t.addMs(qint64(n) * 60'000);
    case CalUnit::Hour:
        // Widened before multiplying, since 597 hours in milliseconds already exceed a 32-bit int.
        return t.addMs(qint64(n) * 3'600'000);
    case CalUnit::Day:
        field = UCAL_DATE;
        break;
    case CalUnit::Week:
        field = UCAL_WEEK_OF_YEAR;
        break;
    case CalUnit::Month:
        field = UCAL_MONTH;
        break;
    case CalUnit::Quarter:
        field = UCAL_MONTH;
        amount = n * 3;
        break;
    case CalUnit::Year:
        field = UCAL_EXTENDED_YEAR;
        break;
    }
    std::lock_guard guard(m_impl->lock);
    m_impl->setInstant(t);
    UErrorCode status = U_ZERO_ERROR;
    m_impl->cal->add(field, amount, status);
    return m_impl->instant();
}

int AppCalendar::daysBetween(Instant from, Instant to) const
{
    // Taken before the lock below, because startOfDay locks the same mutex. Using day starts makes
    // 23:00 to 01:00 the next morning count as 1; the result is negative when `to` is on an
    // earlier day.
    const Instant a = startOfDay(from);
    const Instant b = startOfDay(to);
    std::lock_guard guard(m_impl->lock);
    m_impl->setInstant(a);
    UErrorCode status = U_ZERO_ERROR;
    return m_impl->cal->fieldDifference(static_cast<UDate>(b.ms()), UCAL_DATE, status);
}

bool AppCalendar::isSameDay(Instant a, Instant b) const
{
    return startOfDay(a) == startOfDay(b);
}

int AppCalendar::weekOfYear(Instant t) const
{
    std::lock_guard guard(m_impl->lock);
    m_impl->setInstant(t);
    return m_impl->get(UCAL_WEEK_OF_YEAR);
}

int AppCalendar::weekday(Instant t) const
{
    std::lock_guard guard(m_impl->lock);
    m_impl->setInstant(t);
    return m_impl->get(UCAL_DAY_OF_WEEK);
}

// Time elapsed, not the clock reading: after a jump from 02:00 to 03:00, 09:00 gives 28,800 rather
// than 32,400.
double AppCalendar::secondsIntoDay(Instant t) const
{
    return startOfDay(t).secsTo(t);
}

void AppCalendar::refreshDefaultZone()
{
    // ICU takes ownership of the detected zone. Existing calendars keep the zone they were built
    // with; those created later with an empty id get the new one.
    icu::TimeZone::adoptDefault(icu::TimeZone::detectHostTimeZone());
}
