#include "core/AppLocale.h"
#include "model/AppModel.h"

// The shown period: every value is worked out by Period from the navigation state and the app's calendar on each
// read, so nothing here can go stale when the week start or the zone changes.

Period AppModel::period() const
{
    return m_navigation.period();
}

Instant AppModel::weekStart() const
{
    return period().weekStart();
}

Instant AppModel::monthStart(Instant date) const
{
    return period().monthStart(date);
}

Instant AppModel::quarterStart(Instant date) const
{
    return period().quarterStart(date);
}

Instant AppModel::yearStart(Instant date) const
{
    return period().yearStart(date);
}

TimeRange AppModel::gridPeriod() const
{
    return period().gridPeriod();
}

Instant AppModel::monthGridStart() const
{
    return period().monthGridStart();
}

int AppModel::gridWeeks() const
{
    return period().gridWeeks();
}

TimeRange AppModel::visibleRange() const
{
    return period().visibleRange();
}

TimeRange AppModel::shownRange() const
{
    return period().shownRange();
}

QList<Instant> AppModel::days() const
{
    return period().days();
}

QList<Instant> AppModel::monthDays() const
{
    return period().monthDays();
}

QList<Instant> AppModel::monthDaysWithMargin() const
{
    return period().monthDaysWithMargin();
}

QList<Instant> AppModel::yearMonths() const
{
    return period().yearMonths();
}

bool AppModel::isShown(Instant date) const
{
    return period().isShown(date);
}

bool AppModel::isInGridPeriod(Instant date) const
{
    return period().isInGridPeriod(date);
}

QString AppModel::periodTitle() const
{
    return period().title(AppLocale::isJapanese());
}
