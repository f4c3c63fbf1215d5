/*
 * Maps the hot key choices to the texts they are stored as and back. fromRaw() hands allCases()
 * and rawValue() to a lookup, so a new choice must be added to both before its stored text can be
 * read again.
 */
#include "settings/HotKeyChoice.h"

#include "core/RawValue.h"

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
    return caseWithRawValue(allCases(), rawValue, raw);
}
