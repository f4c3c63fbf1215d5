/*
 * Maps repeat choices to raw strings, to localized labels and to pairs of frequency and interval.
 * fixed() and preset() are inverses for the five choices with a set rule: Biweekly gives Weekly
 * with 2, and preset() turns that back into Biweekly. A new choice of that sort has to be entered
 * in both, as well as in the lists and the two string switches.
 */
#include "events/RepeatChoice.h"

#include "core/L.h"
#include "core/RawValue.h"

QList<RepeatChoice> RepeatChoices::allCases()
{
    return {RepeatChoice::None,
            RepeatChoice::Daily,
            RepeatChoice::Weekly,
            RepeatChoice::Biweekly,
            RepeatChoice::Monthly,
            RepeatChoice::Yearly,
            RepeatChoice::Every,
            RepeatChoice::Custom};
}

QList<RepeatChoice> RepeatChoices::choices()
{
    // Leaves out Every and Custom, which allCases() has.
    return {RepeatChoice::None,
            RepeatChoice::Daily,
            RepeatChoice::Weekly,
            RepeatChoice::Biweekly,
            RepeatChoice::Monthly,
            RepeatChoice::Yearly};
}

QString RepeatChoices::rawValue(RepeatChoice c)
{
    switch (c) {
    case RepeatChoice::None:
        return QStringLiteral("none");
    case RepeatChoice::Daily:
        return QStringLiteral("daily");
    case RepeatChoice::Weekly:
        return QStringLiteral("weekly");
    case RepeatChoice::Biweekly:
        return QStringLiteral("biweekly");
    case RepeatChoice::Monthly:
        return QStringLiteral("monthly");
    case RepeatChoice::Yearly:
        return QStringLiteral("yearly");
    case RepeatChoice::Every:
        return QStringLiteral("every");
    case RepeatChoice::Custom:
        return QStringLiteral("custom");
    }
    return {};
}

std::optional<RepeatChoice> RepeatChoices::fromRaw(const QString& raw)
{
    // Searches allCases() rather than choices(), so that "every" and "custom" can be read back
    // too.
    return caseWithRawValue(allCases(), rawValue, raw);
}

QString RepeatChoices::label(RepeatChoice c)
{
    switch (c) {
    case RepeatChoice::None:
        return L(QStringLiteral("なし"));
    case RepeatChoice::Daily:
        return L(QStringLiteral("毎日"));
    case RepeatChoice::Weekly:
        return L(QStringLiteral("毎週"));
    case RepeatChoice::Biweekly:
        return L(QStringLiteral("隔週"));
    case RepeatChoice::Monthly:
        return L(QStringLiteral("毎月"));
    case RepeatChoice::Yearly:
        return L(QStringLiteral("毎年"));
    case RepeatChoice::Every:
        // This is the bare label of the choice; EventDraft::repeatLabel() replaces it with the
        // actual interval and unit.
        return L(QStringLiteral("カスタム…"));
    case RepeatChoice::Custom:
        return L(QStringLiteral("そのまま（細かい設定）"));
    }
    return {};
}

std::optional<std::pair<RepeatFreq, int>> RepeatChoices::fixed(RepeatChoice c)
{
    switch (c) {
    case RepeatChoice::Daily:
        return std::pair{RepeatFreq::Daily, 1};
    case RepeatChoice::Weekly:
        return std::pair{RepeatFreq::Weekly, 1};
    case RepeatChoice::Biweekly:
        return std::pair{RepeatFreq::Weekly, 2};
    case RepeatChoice::Monthly:
        return std::pair{RepeatFreq::Monthly, 1};
    case RepeatChoice::Yearly:
        return std::pair{RepeatFreq::Yearly, 1};
    default:
        // Covers None, which has no rule, and Every and Custom, whose rule the choice alone does
        // not determine. An enumerator added later also lands here without a compiler warning.
        return std::nullopt;
    }
}

RepeatChoice RepeatChoices::preset(RepeatFreq freq, int interval)
{
    // A frequency that matches no case falls out of the switch and ends as Every.
    if (interval == 1) {
        switch (freq) {
        case RepeatFreq::Daily:
            return RepeatChoice::Daily;
        case RepeatFreq::Weekly:
            return RepeatChoice::Weekly;
        case RepeatFreq::Monthly:
            return RepeatChoice::Monthly;
        case RepeatFreq::Yearly:
            return RepeatChoice::Yearly;
        }
    }
    if (interval == 2 && freq == RepeatFreq::Weekly)
        return RepeatChoice::Biweekly;
    // Any other pair, such as Daily with 2 or Weekly with 3, has no choice of its own. Every does
    // not hold the numbers, so the caller must keep frequency and interval beside it.
    return RepeatChoice::Every;
}
