/*
 * Puts imported sets into the settings object it is given, one item after another. Each name is
 * looked up in the list as it stands at that point, and the item's choice matters only if the name
 * is found. Sets that are added get a fresh id from newSet, while a replaced set keeps its own.
 */
#include "settings/import/FantasticalCommit.h"

#include <QUuid>

namespace FantasticalCommit {

namespace {

CalendarSet newSet(const QString& name, const QList<CalendarRef>& refs)
{
    CalendarSet set;
    set.id = QUuid::createUuid();
    set.name = name;
    set.calendars = refs;
    return set;
}

} // namespace

int apply(AppSettings& settings, const QList<Item>& items)
{
    int count = 0;
    for (const Item& item : items) {
        const auto found = std::find_if(
            settings.sets.begin(), settings.sets.end(), [&](const CalendarSet& s) { return s.name == item.name; });
        if (found == settings.sets.end()) {
            settings.sets.append(newSet(item.name, item.refs));
            ++count;
            continue;
        }
        switch (item.choice) {
        case FantasticalConflictChoice::Replace:
            // Id, name, task lists and defaults stay.
            found->calendars = item.refs;
            ++count;
            break;
        case FantasticalConflictChoice::AddRenamed: {
            // The names are gathered anew for each conflict, so names given earlier in this run
            // count as taken. Two items named Work, both AddRenamed, become Work and Work 2 in
            // empty settings.
            QStringList names;
            for (const CalendarSet& s : std::as_const(settings.sets))
                names << s.name;
            settings.sets.append(newSet(uniqueSetName(item.name, names), item.refs));
            ++count;
            break;
        }
        case FantasticalConflictChoice::Skip:
            break;
        }
    }
    // This is set even when the list is empty or each item was skipped.
    settings.seeded = true;
    return count;
}

QString uniqueSetName(const QString& name, const QStringList& existing)
{
    for (qint64 n = 2;; ++n) {
        const QString candidate = name + QLatin1Char(' ') + QString::number(n);
        if (!existing.contains(candidate))
            return candidate;
    }
}

} // namespace FantasticalCommit
