/*
 * Checks the texts and web addresses that `Edition` supplies. The addresses are compared with the
 * host the build defines, and the texts are looked up in the English tables, so a reworded
 * Japanese text without a matching entry makes the last test fail.
 */
#include "core/Edition.h"
#include "core/L.h"

#include <QTranslator>

#include <gtest/gtest.h>

TEST(Edition, EmptyTextsAreEmpty)
{
    EXPECT_TRUE(Edition::googleAccountHint().isEmpty());
    EXPECT_TRUE(Edition::hotkeyAlsoUsedBy().isEmpty());
}

TEST(Edition, EndpointsLiveOnTheWebHost)
{
    QString host = QStringLiteral(PLENNA_WEB_HOST);
    // The expected paths begin with a slash, so a host defined with one or more at its end would
    // otherwise give a double slash in the comparison.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    struct Case {
        QUrl url;
        const char* path;
    };
    const Case cases[] = {
        {Edition::publicFeedURL(), "/apps/plenna/version.json"},
        {Edition::publicPageURL(), "/apps/plenna/"},
        {Edition::publicHelpURL(), "/apps/plenna/help/"},
        {Edition::publicReportURL(), "/contact/?type=bug"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(c.url.isValid());
        EXPECT_EQ(c.url.scheme(), QStringLiteral("https"));
        EXPECT_EQ(c.url.toString(), host + QString::fromLatin1(c.path));
    }
    // The full address has matched already; this shows that `type=bug` is held as the query and
    // not as part of the path.
    EXPECT_EQ(Edition::publicReportURL().query(), QStringLiteral("type=bug"));
}

TEST(Edition, TextsNameThisComputer)
{
    // Texts are computed once and then kept.
    EXPECT_EQ(&Edition::sharedSettingsNote(), &Edition::sharedSettingsNote());
    for (const QString* text : {&Edition::tasksNotReady(), &Edition::sharedSettingsNote()})
        EXPECT_FALSE(text->contains(QStringLiteral("Mac"))) << qPrintable(*text);
    EXPECT_TRUE(Edition::sharedSettingsNote().startsWith(QStringLiteral("設定はこのコンピュータの中に保存します。")));
}

TEST(Edition, EveryTextHasAnEnglishEntry)
{
    const QList<QTranslator*> en = loadTables(QStringLiteral("en"));
    // `translate` hands back its key when no table has it, so a result equal to the source text
    // means the entry is missing.
    for (const QString* text : {&Edition::tasksSourceName(),
                                &Edition::tasksNotReady(),
                                &Edition::sharedSettingsNote(),
                                &Edition::emptySettingsFile(),
                                &Edition::tasksConnectHint(),
                                &Edition::tasksNotConnected(),
                                &Edition::accountTabHint(),
                                &Edition::remindersNotAsked()})
        EXPECT_NE(translate(en, *text), *text) << qPrintable(*text);
    // The caller owns the translators that `loadTables` returns and has to delete them.
    qDeleteAll(en);
}
