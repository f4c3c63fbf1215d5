#pragma once

#include "events/EventInfo.h"

#include <QHash>
#include <QList>
#include <QSet>

/// Shows an all-day event that several calendars carry (a holiday in a holiday calendar and in a family
/// calendar) once, in the calendar that comes first in the user's order. Timed events are never merged.
///
/// `rank` gives each calendar's position in the calendar order (lower first; a calendar without rank never
/// takes a duplicate over). Inside a calendar of `mergeWithin` (the read-only ones) equal all-day events
/// collapse to the first too; inside a writable calendar only the same occurrence listed twice does, so
/// every event there can still be edited. The result keeps the input order.
QList<EventInfo>
mergingDuplicates(const QList<EventInfo>& events, const QHash<QString, int>& rank, const QSet<QString>& mergeWithin);

/// A title with Unicode space separators and tabs trimmed at both ends (line breaks stay).
QString trimmedTitle(const QString& title);
