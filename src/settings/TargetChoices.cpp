/*
 * Filters calendars down to the writable ones and builds their labels; U+FF08 and U+FF09 are the
 * full-width parentheses around the source.
 */
#include "settings/TargetChoices.h"

namespace TargetChoices {

QList<CalInfo> calendars(const QList<CalInfo>& all)
{
    QList<CalInfo> out;
    for (const CalInfo& c : all)
        if (c.writable)
            out.append(c);
    return out;
}

QString label(const CalInfo& calendar)
{
    return label(calendar.ref);
}

QString label(const CalendarRef& ref)
{
    return ref.title + QChar(0xFF08) + ref.source + QChar(0xFF09);
}

} // namespace TargetChoices
