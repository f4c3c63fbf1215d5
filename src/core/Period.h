#pragma once

#include "core/AppCalendar.h"
#include "core/Instant.h"
#include "core/ViewMode.h"

#include <QList>
#include <QString>

/// A half-open interval of time [start, end).
struct TimeRange {
    Instant start;
    Instant end;

    bool contains(Instant t) const { return start <= t && t < end; }
    bool operator==(const TimeRange&) const = default;
};

/// The shown period of the calendar pane, worked out from the navigation state: which days each mode draws,
/// which range it loads, and its title. Pure: the model keeps the state and asks this for every derived value.
class Period {
public:
    Period(ViewMode mode, Instant anchor, int monthScroll, const AppCalendar& calendar);

    Instant weekStart() const;
    Instant monthStart(Instant date) const;
    Instant quarterStart(Instant date) const;
    Instant yearStart(Instant date) const;
    /// The month that holds the anchor, or the anchor's quarter in quarter mode.
    TimeRange gridPeriod() const;
    Instant monthGridStart() const;
    /// Rows of the month grid: 6, or in quarter mode as many as the quarter's weeks need (13 or 14).
    int gridWeeks() const;
    /// What is loaded: the shown period, with one week more on each side of a month grid.
    TimeRange visibleRange() const;
    /// What is drawn: the grid's rows in month and quarter modes, else the visible range.
    TimeRange shownRange() const;
    /// Day columns: the anchor's day alone in day mode, else the 7 days of the anchor's week.
    QList<Instant> days() const;
    QList<Instant> monthDays() const;
    /// The grid's days with one more week on each side.
    QList<Instant> monthDaysWithMargin() const;
    /// First days of the 12 months of the anchor's year.
    QList<Instant> yearMonths() const;

    bool isShown(Instant date) const { return shownRange().contains(date); }
    bool isInGridPeriod(Instant date) const { return gridPeriod().contains(date); }

    /// The header of the calendar pane and the window title: built from numbers with the Japanese interface,
    /// else from the locale's date templates.
    QString title(bool japanese) const;

private:
    /// `day` moved by n units, at the start of the day reached: where a day starts after midnight (the clocks
    /// jumped over it), moving on from that start would keep the late hour on every following day.
    Instant later(CalUnit unit, int n, Instant day) const;
    QList<Instant> daysFrom(Instant first, int count) const;
    QString japaneseTitle() const;
    QString localizedTitle() const;

    ViewMode m_mode;
    Instant m_anchor;
    int m_monthScroll;
    const AppCalendar& m_calendar;
};
