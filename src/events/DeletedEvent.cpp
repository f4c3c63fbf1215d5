/*
 * Chooses the note shown after a restore; lost attendees take precedence over an occurrence that
 * left its series.
 */
#include "events/DeletedEvent.h"

#include "core/L.h"

std::optional<QString> DeletedEvent::restoreNote() const
{
    if (hadAttendees)
        return L(QStringLiteral("出席者・招待は戻りません"));
    if (span == EditSpan::ThisEvent && info.isRecurring)
        return L(QStringLiteral("繰り返しの外の、1回だけの予定として復元しました"));
    return std::nullopt;
}
