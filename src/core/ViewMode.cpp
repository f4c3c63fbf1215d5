/*
 * Translates the modes to raw values, labels and shortcut hints, and a raw value back to its mode.
 * fromRaw compares the text with rawValue of each mode in allCases, so a mode left out of that
 * list could be written but not read back.
 */
#include "core/ViewMode.h"

#include "core/L.h"
#include "core/RawValue.h"

QList<ViewMode> ViewModes::allCases()
{
    return {ViewMode::Day, ViewMode::Week, ViewMode::Month, ViewMode::Quarter, ViewMode::Year, ViewMode::List};
}

QString ViewModes::rawValue(ViewMode m)
{
    switch (m) {
    case ViewMode::Day:
        return QStringLiteral("day");
    case ViewMode::Week:
        return QStringLiteral("week");
    case ViewMode::Month:
        return QStringLiteral("month");
    case ViewMode::Quarter:
        return QStringLiteral("quarter");
    case ViewMode::Year:
        return QStringLiteral("year");
    case ViewMode::List:
        return QStringLiteral("list");
    }
    // Reached only by a value outside the enumeration, which gets an empty text.
    return {};
}

std::optional<ViewMode> ViewModes::fromRaw(const QString& raw)
{
    return caseWithRawValue(allCases(), rawValue, raw);
}

QString ViewModes::label(ViewMode m)
{
    switch (m) {
    case ViewMode::Day:
        return L(QStringLiteral("日"));
    case ViewMode::Week:
        return L(QStringLiteral("週"));
    case ViewMode::Month:
        return L(QStringLiteral("月"));
    case ViewMode::Quarter:
        return L(QStringLiteral("四半期"));
    case ViewMode::Year:
        return L(QStringLiteral("年"));
    case ViewMode::List:
        return L(QStringLiteral("リスト"));
    }
    return {};
}

// The digit comes from the enumerator's value, not from allCases: Week is 1 and gives "Ctrl+2".
// Reordering the enumeration changes the hints.
QString ViewModes::keyHint(ViewMode m)
{
    // Shown with the platform's own modifier text; the mode's position in the switch is its digit.
    return QStringLiteral("Ctrl+") + QString::number(static_cast<int>(m) + 1);
}

bool ViewModes::isGrid(ViewMode m)
{
    return m == ViewMode::Month || m == ViewMode::Quarter;
}
