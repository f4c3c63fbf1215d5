/*
 * Picks the interface language from the user's system preferences and derives the locale id, range
 * dash and month texts from it. The language, the Japanese test and the locale id are each held in
 * a function-local static, so a change of system language has no effect until the process
 * restarts. Month texts are built by hand for Japanese and come from ICU or DateText otherwise.
 */
#include "core/AppLocale.h"

#include "core/AppCalendar.h"
#include "core/DateText.h"

#include <QLocale>

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

QStringList AppLocale::availableLanguages()
{
    // The order counts: chooseLanguage() falls back to the first entry when no preference matches.
    return {QStringLiteral("ja"), QStringLiteral("en")};
}

QString AppLocale::chooseLanguage(const QStringList& preferred, const QStringList& available)
{
    // The user's order outranks the table order: "fr-FR", "en-GB", "ja" gives "en", although "ja"
    // is the first table.
    for (const QString& p : preferred) {
        for (const QString& a : available) {
            // The separator is part of the match, so "en-US" and "en_US" select "en" but a longer
            // code such as "enm" does not.
            if (p.compare(a, Qt::CaseInsensitive) == 0 || p.startsWith(a + QLatin1Char('-'), Qt::CaseInsensitive) ||
                p.startsWith(a + QLatin1Char('_'), Qt::CaseInsensitive))
                return a;
        }
    }
    return available.isEmpty() ? QStringLiteral("ja") : available.first();
}

QString AppLocale::interfaceLanguage()
{
    static const QString lang = chooseLanguage(QLocale::system().uiLanguages(), availableLanguages());
    return lang;
}

bool AppLocale::isJapanese()
{
    static const bool ja = interfaceLanguage().startsWith(QStringLiteral("ja"));
    return ja;
}

QString AppLocale::localeId()
{
    static const QString id = isJapanese() ? QStringLiteral("ja_JP") : QLocale::system().name();
    return id;
}

QString AppLocale::rangeDash()
{
    return isJapanese() ? QStringLiteral("〜") : QStringLiteral("–");
}

bool AppLocale::parsesJapanese()
{
    return isJapanese();
}

QString AppLocale::monthTitle(Instant date, const AppCalendar& calendar)
{
    if (isJapanese()) {
        const DateParts p = calendar.parts(date);
        return QString::number(p.year) + QStringLiteral("年") + QString::number(p.month) + QStringLiteral("月");
    }
    return DateText::string(date, QStringLiteral("yMMMM"));
}

QString AppLocale::monthName(int n, bool shortName)
{
    if (isJapanese())
        return QString::number(n) + QStringLiteral("月");
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(icu::Locale(localeId().toUtf8().constData()), status);
    if (U_FAILURE(status))
        return QString::number(n);
    int32_t count = 0;
    const icu::UnicodeString* names =
        symbols.getMonths(count,
                          icu::DateFormatSymbols::STANDALONE,
                          shortName ? icu::DateFormatSymbols::ABBREVIATED : icu::DateFormatSymbols::WIDE);
    if (!names || n < 1 || n > count)
        return QString::number(n);
    const icu::UnicodeString& s = names[n - 1];
    // The names belong to `symbols`, so the text is copied out before that object goes away.
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}
