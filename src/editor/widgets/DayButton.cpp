#include "editor/widgets/DayButton.h"

#include "core/AppLocale.h"
#include "kit/widgets/UIType.h"

#include <QCalendarWidget>
#include <QSignalBlocker>

DayButton::DayButton(const AppCalendar& calendar, QWidget* parent) : QDateEdit(parent), m_calendar(calendar)
{
    setCalendarPopup(true);
    setFont(UIType::body());
    const QLocale locale(AppLocale::localeId());
    setLocale(locale);
    setDisplayFormat(locale.dateFormat(QLocale::ShortFormat));
    // 1 = Sunday … 7 = Saturday in the calendar; Qt counts Monday as 1 and Sunday as 7.
    const int first = m_calendar.firstWeekday();
    calendarWidget()->setFirstDayOfWeek(static_cast<Qt::DayOfWeek>(first == 1 ? 7 : first - 1));
    calendarWidget()->setLocale(locale);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Room for the longest day text and the popup arrow.
    setMinimumWidth(fontMetrics().horizontalAdvance(locale.toString(QDate(2026, 12, 28), displayFormat())) + 44);
    connect(this, &QDateEdit::dateChanged, this, &DayButton::onDateChanged);
}

void DayButton::setDate(Instant date)
{
    m_date = date;
    const DateParts p = m_calendar.parts(date);
    const QSignalBlocker block(this);
    QDateEdit::setDate(QDate(p.year, p.month, p.day));
}

Instant DayButton::keepTime(Instant current, Instant picked, const AppCalendar& calendar)
{
    const DateParts clock = calendar.parts(current);
    const DateParts day = calendar.parts(picked);
    const Instant out = calendar.date(day.year, day.month, day.day, clock.hour, clock.minute, clock.second);
    const DateParts check = calendar.parts(out);
    // A wall-clock time the day skips (a clock change) comes out on another day or hour: keep the pick.
    if (check.year != day.year || check.month != day.month || check.day != day.day)
        return picked;
    return out;
}

void DayButton::onDateChanged(QDate day)
{
    if (!day.isValid())
        return;
    const Instant pickedDay = m_calendar.date(day.year(), day.month(), day.day());
    m_date = keepTime(m_date, pickedDay, m_calendar);
    Q_EMIT picked(m_date);
}
