/*
 * Turns a mode, an anchor and a scroll counted in weeks into day starts, time ranges and titles.
 * In the grid modes everything drawn or loaded is counted from monthGridStart, which is the first
 * week of gridPeriod moved by the scroll; the other modes count from the anchor's own day, week,
 * month or year. Steps between days go through later, which returns to the start of a day. The
 * titles depend on the anchor alone, so scrolling the grid does not change them.
 */
#include "core/Period.h"

#include "core/AppLocale.h"
#include "core/DateText.h"
#include "core/L.h"

#include <unicode/dtitvfmt.h>
#include <unicode/timezone.h>

#include <memory>

// Keeps a reference to the calendar, which must therefore outlive this object.
Period::Period(ViewMode mode, Instant anchor, int monthScroll, const AppCalendar& calendar)
    : m_mode(mode), m_anchor(anchor), m_monthScroll(monthScroll), m_calendar(calendar)
{
}

Instant Period::weekStart() const
{
    return m_calendar.startOfWeek(m_anchor);
}

Instant Period::monthStart(Instant date) const
{
    return m_calendar.startOfMonth(date);
}

Instant Period::quarterStart(Instant date) const
{
    return m_calendar.startOfQuarter(date);
}

Instant Period::yearStart(Instant date) const
{
    return m_calendar.startOfYear(date);
}

TimeRange Period::gridPeriod() const
{
    if (m_mode == ViewMode::Quarter) {
        const Instant q = quarterStart(m_anchor);
        return {q, later(CalUnit::Month, 3, q)};
    }
    const Instant m = monthStart(m_anchor);
    return {m, later(CalUnit::Month, 1, m)};
}

// The first row is the week that holds the period's first day, so it can begin in the month
// before. A scroll of -1 moves the grid one week earlier.
Instant Period::monthGridStart() const
{
    const Instant first = m_calendar.startOfWeek(gridPeriod().start);
    return later(CalUnit::Day, m_monthScroll * 7, first);
}

int Period::gridWeeks() const
{
    if (m_mode != ViewMode::Quarter)
        return 6;
    const TimeRange q = gridPeriod();
    // Counts from the start of the first week, not of the quarter, and rounds up to whole weeks:
    // 91 days after 3 leading days make 94, and (94 + 6) / 7 gives 14 rows; with no leading days,
    // 97 / 7 gives 13. The scroll plays no part.
    const int d = m_calendar.daysBetween(m_calendar.startOfWeek(q.start), q.end);
    return (d + 6) / 7;
}

TimeRange Period::visibleRange() const
{
    switch (m_mode) {
    case ViewMode::Day: {
        const Instant d = m_calendar.startOfDay(m_anchor);
        return {d, later(CalUnit::Day, 1, d)};
    }
    case ViewMode::Week: {
        const Instant w = weekStart();
        return {w, later(CalUnit::Day, 7, w)};
    }
    case ViewMode::Month:
    case ViewMode::Quarter: {
        const Instant g = monthGridStart();
        // With 6 rows this runs from 7 days before the grid to 49 days after its start, 56 days in
        // all, the same days that monthDaysWithMargin lists. A change to one margin needs the same
        // change in the other.
        return {later(CalUnit::Day, -7, g), later(CalUnit::Day, (gridWeeks() + 1) * 7, g)};
    }
    case ViewMode::Year: {
        const Instant y = yearStart(m_anchor);
        return {y, later(CalUnit::Year, 1, y)};
    }
    case ViewMode::List: {
        const Instant m = monthStart(m_anchor);
        return {m, later(CalUnit::Month, 1, m)};
    }
    }
    // Reached only by a value outside the enumeration; equal ends make a range that contains
    // nothing.
    return {m_anchor, m_anchor};
}

TimeRange Period::shownRange() const
{
    if (ViewModes::isGrid(m_mode)) {
        const Instant g = monthGridStart();
        return {g, later(CalUnit::Day, gridWeeks() * 7, g)};
    }
    return visibleRange();
}

Instant Period::later(CalUnit unit, int n, Instant day) const
{
    return m_calendar.startOfDay(m_calendar.add(unit, n, day));
}

QList<Instant> Period::daysFrom(Instant first, int count) const
{
    QList<Instant> out;
    out.reserve(count);
    // Each day is counted from the first one, not from the day before, so no step builds on the
    // result of another.
    for (int i = 0; i < count; ++i)
        out << later(CalUnit::Day, i, first);
    return out;
}

QList<Instant> Period::days() const
{
    if (m_mode == ViewMode::Day)
        return {m_calendar.startOfDay(m_anchor)};
    return daysFrom(weekStart(), 7);
}

QList<Instant> Period::monthDays() const
{
    return daysFrom(monthGridStart(), gridWeeks() * 7);
}

QList<Instant> Period::monthDaysWithMargin() const
{
    return daysFrom(later(CalUnit::Day, -7, monthGridStart()), (gridWeeks() + 2) * 7);
}

QList<Instant> Period::yearMonths() const
{
    const Instant y = yearStart(m_anchor);
    QList<Instant> out;
    for (int i = 0; i < 12; ++i)
        out << later(CalUnit::Month, i, y);
    return out;
}

QString Period::title(bool japanese) const
{
    return japanese ? japaneseTitle() : localizedTitle();
}

QString Period::japaneseTitle() const
{
    const DateParts a = m_calendar.parts(m_anchor);
    const QString y = QString::number(a.year);
    const QString m = QString::number(a.month);
    switch (m_mode) {
    case ViewMode::Day:
        return L(QStringLiteral("%@年%@月%@日（%@）"),
                 y,
                 m,
                 QString::number(a.day),
                 DateText::string(m_anchor, QStringLiteral("E")));
    case ViewMode::Week: {
        const Instant ws = weekStart();
        const DateParts w = m_calendar.parts(ws);
        // Six days on from the first day is the last day of the week itself, since the title names
        // both ends.
        const DateParts last = m_calendar.parts(m_calendar.add(CalUnit::Day, 6, ws));
        // The second month is written only when the week crosses into another one: a week from 6
        // May 2024 gives "2024年5月6日〜12日", a week from 29 April 2024 gives "2024年4月29日〜5月5日".
        const QString lastMonth = last.month == w.month && last.year == w.year
                                      ? QString()
                                      : L(QStringLiteral("%@月"), QString::number(last.month));
        return L(QStringLiteral("%@年%@月%@日〜%@%@日"),
                 QString::number(w.year),
                 QString::number(w.month),
                 QString::number(w.day),
                 lastMonth,
                 QString::number(last.day));
    }
    case ViewMode::Month:
    case ViewMode::List:
        return L(QStringLiteral("%@年%@月"), y, m);
    case ViewMode::Quarter: {
        // The title runs from the quarter's first month to the one two later: a quarter that
        // starts in month 4 reads "4〜6月".
        const int q = m_calendar.parts(quarterStart(m_anchor)).month;
        return L(QStringLiteral("%@年 %@〜%@月"), y, QString::number(q), QString::number(q + 2));
    }
    case ViewMode::Year:
        return L(QStringLiteral("%@年"), y);
    }
    return {};
}

namespace {

// Formats both ends with ICU in the app's locale, which picks the order of the fields and writes
// those the two ends share only once. The skeleton names the wanted fields, not their layout. The
// result is empty when no formatter can be made.
QString formatInterval(Instant from, Instant to, const char* skeleton, const AppCalendar& calendar)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(AppLocale::localeId().toUtf8().constData());
    std::unique_ptr<icu::DateIntervalFormat> f(
        icu::DateIntervalFormat::createInstance(icu::UnicodeString(skeleton), locale, status));
    if (U_FAILURE(status))
        return {};
    const std::u16string zone = calendar.zoneId().toStdU16String();
    // The calendar's own zone keeps the printed days equal to the days the calendar worked out.
    // The formatter takes ownership of the zone object, so it is not deleted here.
    f->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(zone.data(), int32_t(zone.size()))));
    icu::DateInterval interval(static_cast<UDate>(from.ms()), static_cast<UDate>(to.ms()));
    icu::UnicodeString out;
    icu::FieldPosition pos(icu::FieldPosition::DONT_CARE);
    f->format(&interval, out, pos, status);
    // The buffer need not end in a null character, so the length is passed along.
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

} // namespace

QString Period::localizedTitle() const
{
    switch (m_mode) {
    case ViewMode::Day:
        return DateText::string(m_anchor, QStringLiteral("yMMMdEEE"));
    case ViewMode::Week: {
        const Instant ws = weekStart();
        // The formatter prints the day of the end instant too, so the end is the seventh day; 7
        // instead of 6 would name the first day of the next week.
        return formatInterval(ws, m_calendar.add(CalUnit::Day, 6, ws), "yMMMd", m_calendar);
    }
    case ViewMode::Month:
    case ViewMode::List:
        return DateText::string(m_anchor, QStringLiteral("yMMMM"));
    case ViewMode::Quarter: {
        const Instant q = quarterStart(m_anchor);
        // Two months on lies in the quarter's last month; 3 would name the first month of the next
        // quarter.
        return formatInterval(q, m_calendar.add(CalUnit::Month, 2, q), "yMMM", m_calendar);
    }
    case ViewMode::Year:
        return DateText::string(m_anchor, QStringLiteral("y"));
    }
    return {};
}
