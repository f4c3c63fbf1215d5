/*
 * Maps each hot key choice to a fixed string and back. fromRaw searches allCases through rawValue,
 * so a choice left out of allCases could be written but not read back.
 */
#include "shell/HotKeyChoice.h"

QList<HotKeyChoice> HotKeyChoices::allCases()
{
    return {HotKeyChoice::None, HotKeyChoice::CtrlOptSpace, HotKeyChoice::CtrlOptC, HotKeyChoice::CtrlOptCmdSpace};
}

QString HotKeyChoices::rawValue(HotKeyChoice c)
{
    switch (c) {
    case HotKeyChoice::None:
        return QStringLiteral("none");
    case HotKeyChoice::CtrlOptSpace:
        return QStringLiteral("ctrlOptSpace");
    case HotKeyChoice::CtrlOptC:
        return QStringLiteral("ctrlOptC");
    case HotKeyChoice::CtrlOptCmdSpace:
        return QStringLiteral("ctrlOptCmdSpace");
    }
    return {};
}

std::optional<HotKeyChoice> HotKeyChoices::fromRaw(const QString& raw)
{
    for (HotKeyChoice c : allCases()) {
        if (rawValue(c) == raw)
            return c;
    }
    // The comparison is exact, so "None" with a capital finds nothing.
    return std::nullopt;
}
