/*
 * Builds the edition's web addresses from the host set at build time and supplies its fixed texts.
 * The text functions look their key up through L() on the first call and hand out a reference to a
 * static, which stays valid until the process's statics are destroyed. Two of the texts are empty
 * and skip the lookup.
 */
#include "core/Edition.h"

#include "core/L.h"

namespace {

QUrl onWebHost(const char* path)
{
    // The host is a build setting; a trailing slash there must not double the one the paths start with.
    QString host = QStringLiteral(PLENNA_WEB_HOST);
    // A host ending in "//" loses both slashes, so each path must bring its own leading one.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    // Host and path are parsed as one text, so the "?type=bug" of the report path becomes the
    // URL's query.
    return QUrl(host + QString::fromLatin1(path));
}

} // namespace

QUrl Edition::publicFeedURL()
{
    return onWebHost("/apps/plenna/version.json");
}

QUrl Edition::publicPageURL()
{
    return onWebHost("/apps/plenna/");
}

QUrl Edition::publicHelpURL()
{
    return onWebHost("/apps/plenna/help/");
}

QUrl Edition::publicReportURL()
{
    return onWebHost("/contact/?type=bug");
}

const QString& Edition::tasksSourceName()
{
    static const QString text = L(QStringLiteral("リマインダー"));
    return text;
}

const QString& Edition::tasksNotReady()
{
    // The compiler joins the adjacent literals into one key, so a translation table must hold the
    // whole sentence as a single entry. Editing the wording changes the key, and L() then shows
    // the Japanese until the tables follow.
    static const QString text = L(QStringLiteral("タスクを追加するには、リマインダーへのアクセスを許可してください"
                                                 "（設定 → 「プライバシーとセキュリティ」 → 「リマインダー」）"));
    return text;
}

const QString& Edition::sharedSettingsNote()
{
    static const QString text = L(QStringLiteral("設定はこのコンピュータの中に保存します。ほかのコンピュータへは"
                                                 "「設定を書き出す…」と「設定を読み込む…」で移せます"));
    return text;
}

const QString& Edition::emptySettingsFile()
{
    static const QString text =
        L(QStringLiteral("セットのファイルが0バイトです。壊れている可能性があるので、上書きしないように保存しません"));
    return text;
}

const QString& Edition::googleAccountHint()
{
    // Nothing to look up: an empty text stays empty in every language.
    static const QString text;
    return text;
}

const QString& Edition::tasksConnectHint()
{
    static const QString text = L(QStringLiteral("リマインダーへのアクセスを許可すると選べます"));
    return text;
}

const QString& Edition::tasksNotConnected()
{
    static const QString text = L(QStringLiteral("リマインダーを読み込めていません"));
    return text;
}

const QString& Edition::accountTabHint()
{
    static const QString text = L(QStringLiteral("（設定の「許可」）"));
    return text;
}

const QString& Edition::remindersNotAsked()
{
    static const QString text = L(QStringLiteral(
        "リマインダーへのアクセスがまだ許可されていません。設定の「許可」で「許可する」をクリックしてください"));
    return text;
}

const QString& Edition::hotkeyAlsoUsedBy()
{
    // Static because the function returns a reference, which would dangle with a local.
    static const QString text;
    return text;
}
