/*
 * Checks placeholder filling, the choice of the interface language and the lookup of English
 * texts. Japanese texts serve as the lookup keys, so a text without an entry comes back as
 * Japanese instead of empty. The English tests load their own tables with `loadTables`, which lets
 * them run while the interface itself is Japanese, and they delete those tables at the end.
 */
#include "core/L.h"
#include "core/AppLocale.h"

#include <gtest/gtest.h>

#include <QTranslator>

TEST(L, FillsSuccessiveAndNumberedPlaceholdersInOnePass)
{
    struct Case {
        QString text;
        QStringList args;
        QString expected;
    };
    // Plain placeholders take the arguments in order, numbered ones take the argument they name,
    // and one number may appear twice. A placeholder without an argument stays as written: with
    // only "x" given, `%1$@-%1$@ %3$@` becomes `x-x %3$@`. Surplus arguments are ignored.
    const Case cases[] = {
        {QStringLiteral("%@ と %@"), {QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("A と B")},
        {QStringLiteral("%@ と %@"), {QStringLiteral("A")}, QStringLiteral("A と %@")},
        {QStringLiteral("%@ と %@"),
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
         QStringLiteral("A と B")},
        {QStringLiteral("%2$@ / %1$@"), {QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("B / A")},
        {QStringLiteral("%1$@-%1$@ %3$@"), {QStringLiteral("x")}, QStringLiteral("x-x %3$@")},
        {QStringLiteral("固定"), {QStringLiteral("A")}, QStringLiteral("固定")},
        // Text an argument brings in is never filled again (an event titled "50%@off").
        {QStringLiteral("「%@」を削除: %@"),
         {QStringLiteral("50%@off"), QStringLiteral("x")},
         QStringLiteral("「50%@off」を削除: x")},
        {QStringLiteral("%1$@ %2$@"), {QStringLiteral("%2$@"), QStringLiteral("B")}, QStringLiteral("%2$@ B")},
        {QStringLiteral("100%"), {QStringLiteral("A")}, QStringLiteral("100%")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(fillPlaceholders(c.text, c.args), c.expected);
    }
    EXPECT_EQ(L(QStringLiteral("「%@」は%@件"), QStringLiteral("会議"), QString::number(3)),
              QStringLiteral("「会議」は3件"));
}

TEST(AppLocale, ChoosesTheFirstPreferredLanguageWithATable)
{
    const QStringList available = AppLocale::availableLanguages();
    EXPECT_EQ(AppLocale::chooseLanguage({QStringLiteral("ja")}, available), QStringLiteral("ja"));
    // The region is not needed for a match: `ja-JP` finds the `ja` table.
    EXPECT_EQ(AppLocale::chooseLanguage({QStringLiteral("ja-JP")}, available), QStringLiteral("ja"));
    // The order of preference decides, so English wins although Japanese has a table too.
    EXPECT_EQ(AppLocale::chooseLanguage({QStringLiteral("en-US"), QStringLiteral("ja")}, available),
              QStringLiteral("en"));
    // A language without a table is skipped and the next preference is tried.
    EXPECT_EQ(AppLocale::chooseLanguage({QStringLiteral("zh-Hans"), QStringLiteral("en")}, available),
              QStringLiteral("en"));
    // With no match at all, or with no preferences as in the next line, the choice falls back to
    // Japanese.
    EXPECT_EQ(AppLocale::chooseLanguage({QStringLiteral("zh-Hans")}, available), QStringLiteral("ja"));
    EXPECT_EQ(AppLocale::chooseLanguage({}, available), QStringLiteral("ja"));
    // "jav" (Javanese) is not Japanese.
    EXPECT_EQ(AppLocale::chooseLanguage({QStringLiteral("jav")}, available), QStringLiteral("ja"));
}

TEST(AppLocale, JapaneseInterfaceUnderTheTestEnvironment)
{
    // The expectations below hold for Japanese only, so the test stops here under another
    // interface language.
    ASSERT_TRUE(AppLocale::isJapanese()) << "tests run with LANGUAGE=ja";
    EXPECT_EQ(AppLocale::rangeDash(), QStringLiteral("〜"));
    // A month number outside 1 to 12 is neither clamped nor wrapped; it is written out as given.
    EXPECT_EQ(AppLocale::monthName(13), QStringLiteral("13月"));
    EXPECT_EQ(AppLocale::localeId(), QStringLiteral("ja_JP"));
}

TEST(L, EnglishTableShipsAndMissingKeysStayJapanese)
{
    const QList<QTranslator*> en = loadTables(QStringLiteral("en"));
    // Without a table every lookup would return its key, so an empty list stops the test at its
    // real cause.
    ASSERT_FALSE(en.isEmpty());
    EXPECT_EQ(translate(en, QStringLiteral("なし")), QStringLiteral("None"));
    EXPECT_EQ(translate(en, QStringLiteral("表にない文")), QStringLiteral("表にない文"));
    qDeleteAll(en);
}

// One Japanese word can stand for two English ones; a screen's own wording must win over another table's common
// one whatever order the tables load in, and a screen without its own wording gets the common one.
TEST(L, AScreensOwnWordingWinsOverTheCommonOne)
{
    const QList<QTranslator*> en = loadTables(QStringLiteral("en"));
    EXPECT_EQ(translate(en, QStringLiteral("通知"), "tab"), QStringLiteral("Notifications"));
    EXPECT_EQ(translate(en, QStringLiteral("通知")), QStringLiteral("Notices"));
    EXPECT_EQ(translate(en, QStringLiteral("完了"), "task state"), QStringLiteral("completed"));
    EXPECT_EQ(translate(en, QStringLiteral("完了")), QStringLiteral("Done"));
    // No fixed text is expected here, only that the lookup for the tab gives the same result as
    // the common one.
    EXPECT_EQ(translate(en, QStringLiteral("一般"), "tab"), translate(en, QStringLiteral("一般")));
    // When neither the screen nor the common wording has the text, the key itself comes back.
    EXPECT_EQ(translate(en, QStringLiteral("表にない文"), "tab"), QStringLiteral("表にない文"));
    qDeleteAll(en);
}

TEST(L, ModelTextsHaveEnglishEntries)
{
    const QList<QTranslator*> en = loadTables(QStringLiteral("en"));
    // Keys with `%@` are looked up unfilled; the arguments go in only after translation.
    for (const char* key : {"なし", "毎週", "四半期", "1時間前", "「%@」は書き込めないカレンダーです", "%@ %@ごと"}) {
        SCOPED_TRACE(key);
        EXPECT_NE(translate(en, QString::fromUtf8(key)), QString::fromUtf8(key));
    }
    qDeleteAll(en);
}
