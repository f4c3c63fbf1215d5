#pragma once

#include "core/AppCalendar.h"
#include "core/Instant.h"

#include <QDateEdit>

/// A compact day field with a calendar popup that changes only the day of a date and keeps its time of day.
/// Days are read and built in the editor's calendar, whose first weekday the popup follows.
class DayButton : public QDateEdit {
    Q_OBJECT
public:
    DayButton(const AppCalendar& calendar, QWidget* parent = nullptr);

    /// Shows the day of `date` without announcing a pick.
    void setDate(Instant date);
    Instant date() const { return m_date; }

    /// `picked` (a day) with the hour, minute and second of `current`, in `calendar`; `picked` as it came when the
    /// calendar cannot build that time.
    static Instant keepTime(Instant current, Instant picked, const AppCalendar& calendar);

Q_SIGNALS:
    /// A new day was picked; `date` already carries the old time of day.
    void picked(Instant date);

private:
    void onDateChanged(QDate day);

    AppCalendar m_calendar;
    Instant m_date;
};
