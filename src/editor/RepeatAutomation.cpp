/*
 * Turns text values into a draft's repeat rule or the name of a popover to open.
 */
#include "editor/RepeatAutomation.h"

#include <algorithm>

void RepeatAutomation::applyRepeat(EventDraft& draft, const QString& value)
{
    const QStringList pieces = value.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return;
    if (const auto choice = RepeatChoices::fromRaw(pieces[0]))
        draft.repeatChoice = *choice;
    if (pieces.size() < 2)
        return;
    bool ok = false;
    const qlonglong n = pieces[1].toLongLong(&ok);
    // Clamping happens in 64 bits, before the cast, so a huge number can't wrap: 0 gives 1 and
    // 5000 gives 999.
    if (ok)
        draft.repeatEnd = RepeatEnd::after(static_cast<int>(std::clamp<qlonglong>(n, kMinCount, kMaxCount)));
}

RepeatAutomation::Popover RepeatAutomation::popover(const QString& value)
{
    if (value == QLatin1String("repeat"))
        return Popover::Repeat;
    if (value == QLatin1String("alarm"))
        return Popover::Alarm;
    return Popover::None;
}
