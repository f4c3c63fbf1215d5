/*
 * Pairs each kind of failure with the localised text shown for it; only notWritable() takes an
 * argument, the calendar's title, which is passed along for the %@ in its text.
 */
#include "events/SourceError.h"

#include "core/L.h"

SourceError SourceError::notWritable(const QString& calendarTitle)
{
    return SourceError(Kind::NotWritable, L(QStringLiteral("「%@」は書き込めないカレンダーです"), calendarTitle));
}

SourceError SourceError::calendarNotFound()
{
    return SourceError(Kind::CalendarNotFound, L(QStringLiteral("追加先のカレンダーが見つかりません")));
}

SourceError SourceError::eventNotFound()
{
    return SourceError(Kind::EventNotFound,
                       L(QStringLiteral("予定が見つかりません（ほかで削除されたか、移動された可能性があります）")));
}

SourceError SourceError::endBeforeStart()
{
    return SourceError(Kind::EndBeforeStart, L(QStringLiteral("終了が開始より前になっています")));
}
