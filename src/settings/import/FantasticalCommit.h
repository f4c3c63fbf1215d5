#pragma once

#include "events/CalendarRef.h"
#include "settings/AppSettings.h"
#include "settings/import/FantasticalConflictChoice.h"

#include <QList>
#include <QString>
#include <QStringList>

/// How imported sets go into the settings: one change applied inside a single settings commit.
namespace FantasticalCommit {

/// One set to commit: its name as read, the calendars it matched and what to do when the name is taken.
struct Item {
    QString name;
    QList<CalendarRef> refs;
    FantasticalConflictChoice choice = FantasticalConflictChoice::AddRenamed;
};

/// Adds or replaces a set per item, in order, comparing names exactly (earlier items' sets included), and
/// marks the settings seeded. Returns the number of sets added or replaced.
int apply(AppSettings& settings, const QList<Item>& items);

/// The first of "name 2", "name 3", … that is not in `existing`; never the name itself.
QString uniqueSetName(const QString& name, const QStringList& existing);

} // namespace FantasticalCommit
