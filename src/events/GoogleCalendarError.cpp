/*
 * Turns a failure into localized text for the user: the kind picks the sentence, `text` fills in
 * the calendar name or the service's message, and `status` appears for Api alone.
 */
#include "events/GoogleCalendarError.h"

#include "core/L.h"

QString GoogleCalendarError::description() const
{
    switch (kind) {
    case Kind::CalendarNotFound:
        return L(
            QStringLiteral("Google で「%@」のカレンダーが見つかりませんでした（共有が解除されたか、まだ同期されていない"
                           "可能性があります）"),
            text);
    case Kind::Api:
        return L(QStringLiteral("Google からエラーが返りました（%@）: %@"), QString::number(status), text);
    case Kind::NoAccess:
        return L(QStringLiteral("Google カレンダーへのアクセスが許可されていません。設定の「アカウント」で「再連携」を"
                                "クリックしてください"));
    case Kind::EventNotFound:
        return L(
            QStringLiteral("Google 側でこの予定が見つかりません（同期がまだかもしれません。少し待ってから、もう一度"
                           "開いてください）"));
    }
    // Reached only when `kind` holds none of the enumerators.
    return {};
}
