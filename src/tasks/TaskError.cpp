/*
 * Pairs each known failure kind with a text to show, some of them supplied by Edition.
 */
#include "tasks/TaskError.h"

#include "core/Edition.h"
#include "core/L.h"

TaskError TaskError::of(Kind kind)
{
    switch (kind) {
    case Kind::Denied:
        return {kind,
                L(QStringLiteral("リマインダーへのアクセスが許可されていません。"
                                 "設定の「プライバシーとセキュリティ」 → 「リマインダー」で許可してください"))};
    case Kind::NotAsked:
        return {kind, Edition::remindersNotAsked()};
    case Kind::NotFound:
        return {kind, L(QStringLiteral("リマインダーが見つかりません（ほかで削除された可能性があります）"))};
    case Kind::ListNotFound:
        return {kind, L(QStringLiteral("リマインダーのリストが見つかりません"))};
    case Kind::NotConnected:
        return {kind, Edition::tasksNotConnected()};
    case Kind::Store:
        break;
    }
    // Store has no fixed text, so it ends here with an empty one; store() is the way to pass a
    // message.
    return {Kind::Store, QString()};
}
