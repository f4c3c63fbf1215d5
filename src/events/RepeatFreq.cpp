/*
 * Maps each frequency to its raw name and to two localised words. fromRaw() hands allCases() and
 * rawValue() to the lookup, so a new frequency must be added to both to be found by name.
 */
#include "events/RepeatFreq.h"

#include "core/L.h"
#include "core/RawValue.h"

QList<RepeatFreq> RepeatFreqs::allCases()
{
    return {RepeatFreq::Daily, RepeatFreq::Weekly, RepeatFreq::Monthly, RepeatFreq::Yearly};
}

QString RepeatFreqs::rawValue(RepeatFreq f)
{
    switch (f) {
    case RepeatFreq::Daily:
        return QStringLiteral("daily");
    case RepeatFreq::Weekly:
        return QStringLiteral("weekly");
    case RepeatFreq::Monthly:
        return QStringLiteral("monthly");
    case RepeatFreq::Yearly:
        return QStringLiteral("yearly");
    }
    // Reached only by a value outside the enum, which gives an empty string.
    return {};
}

std::optional<RepeatFreq> RepeatFreqs::fromRaw(const QString& raw)
{
    return caseWithRawValue(allCases(), rawValue, raw);
}

QString RepeatFreqs::label(RepeatFreq f)
{
    switch (f) {
    case RepeatFreq::Daily:
        return L(QStringLiteral("日"));
    case RepeatFreq::Weekly:
        return L(QStringLiteral("週"));
    case RepeatFreq::Monthly:
        return L(QStringLiteral("月"));
    case RepeatFreq::Yearly:
        return L(QStringLiteral("年"));
    }
    return {};
}

// Weekly and monthly differ from label() because the word follows a number: 2週間, 2か月.
QString RepeatFreqs::unit(RepeatFreq f)
{
    switch (f) {
    case RepeatFreq::Daily:
        return L(QStringLiteral("日"));
    case RepeatFreq::Weekly:
        return L(QStringLiteral("週間"));
    case RepeatFreq::Monthly:
        return L(QStringLiteral("か月"));
    case RepeatFreq::Yearly:
        return L(QStringLiteral("年"));
    }
    return {};
}
