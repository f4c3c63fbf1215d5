#pragma once

#include "events/CalInfo.h"
#include "events/CalendarRef.h"

#include <QList>
#include <QString>

/// The calendars that can be chosen as a default target for new events, and their labels.
namespace TargetChoices {

/// The writable calendars, in the order given (the model's account-then-title order).
QList<CalInfo> calendars(const QList<CalInfo>& all);
/// "title（account）" with full-width parentheses; names are used unchanged.
QString label(const CalInfo& calendar);
QString label(const CalendarRef& ref);

} // namespace TargetChoices
