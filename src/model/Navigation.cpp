/*
 * Moves the calendar pane's place and reports each move once. Setters open an operation on the
 * shared batch and assign through it, so a move built from several setters emits a single signal,
 * after the last of them has run. Moving by periods and scrolling the grid both go through
 * setAnchor, which resets the scroll and the agenda pin.
 */
#include "model/Navigation.h"

Navigation::Navigation(CalendarOf calendar, QObject* parent) : QObject(parent), m_calendar(std::move(calendar)) {}

void Navigation::setViewMode(ViewMode mode)
{
    const auto op = operation();
    m_batch.assign(m_viewMode, mode, Field::ViewMode);
}

void Navigation::setAnchor(Instant anchor)
{
    const auto op = operation();
    m_batch.assign(m_anchor, anchor, Field::Anchor);
    // Every new anchor shows its own month from its natural first week, with the agenda following it.
    setMiniMonth(period().monthStart(m_anchor));
    setMonthScroll(0);
    setAgendaPin(std::nullopt);
}

void Navigation::setMonthScroll(int weeks)
{
    const auto op = operation();
    m_batch.assign(m_monthScroll, weeks, Field::MonthScroll);
}

void Navigation::setMiniMonth(Instant month)
{
    const auto op = operation();
    m_batch.assign(m_miniMonth, month, Field::MiniMonth);
}

void Navigation::setAgendaPin(std::optional<Instant> pin)
{
    const auto op = operation();
    m_batch.assign(m_agendaPin, pin, Field::AgendaPin);
}

void Navigation::setAgendaAnchor(std::optional<Instant> day)
{
    const auto op = operation();
    m_batch.assign(m_agendaAnchor, day, Field::AgendaAnchor);
}

Period Navigation::period() const
{
    // Built anew on each call, so inside an operation it already reflects the fields set so far.
    return Period(m_viewMode, m_anchor, m_monthScroll, m_calendar());
}

void Navigation::move(int n)
{
    const auto op = operation();
    const AppCalendar& cal = m_calendar();
    const Period now = period();
    Instant next = m_anchor;
    switch (m_viewMode) {
    case ViewMode::Day:
        next = cal.add(CalUnit::Day, n, m_anchor);
        break;
    case ViewMode::Week:
        next = cal.add(CalUnit::Day, 7 * n, m_anchor);
        break;
    case ViewMode::Month:
    case ViewMode::List:
        // Counting from the month's first day keeps a late anchor, such as the 31st, from
        // depending on the length of the month reached.
        next = cal.add(CalUnit::Month, n, now.monthStart(m_anchor));
        break;
    case ViewMode::Quarter:
        next = cal.add(CalUnit::Month, 3 * n, now.quarterStart(m_anchor));
        break;
    case ViewMode::Year:
        next = cal.add(CalUnit::Year, n, now.yearStart(m_anchor));
        break;
    }
    // At the start of the day reached: stepping from a day that starts after midnight keeps its late hour.
    setAnchor(cal.startOfDay(next));
}

bool Navigation::scrollMonth(int weeks)
{
    if (!ViewModes::isGrid(m_viewMode) || weeks == 0)
        return false;
    const auto op = operation();
    const AppCalendar& cal = m_calendar();
    const Period before = period();
    const Instant newStart = cal.startOfDay(cal.add(CalUnit::Day, 7 * weeks, before.monthGridStart()));
    // With 6 weeks shown, 6 * 7 / 2 - 1 = 20 days after the new start, the last day of the third
    // row.
    const Instant middle = cal.startOfDay(cal.add(CalUnit::Day, before.gridWeeks() * 7 / 2 - 1, newStart));
    // Must come before the scroll is set: it zeroes the scroll, so the period read next starts at
    // its natural first week. A new start 14 days after that gives a scroll of 2.
    setAnchor(middle);
    // The grid stays where it was scrolled to, counted from the new period's natural first week.
    setMonthScroll(cal.daysBetween(period().monthGridStart(), newStart) / 7);
    return true;
}

void Navigation::moveMini(int months)
{
    const auto op = operation();
    // Steps from the month shown there and leaves the anchor alone; the next setAnchor overwrites
    // it.
    setMiniMonth(m_calendar().add(CalUnit::Month, months, m_miniMonth));
}
