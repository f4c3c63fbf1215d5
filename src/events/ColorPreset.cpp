/*
 * Maps colour presets to raw values and labels, and recolours through HSV. allCases() also feeds
 * fromRaw(), so a new preset has to be added there as well as to each switch.
 */
#include "events/ColorPreset.h"

#include "core/L.h"
#include "core/RawValue.h"

#include <algorithm>

QList<ColorPreset> ColorPresets::allCases()
{
    return {ColorPreset::Original, ColorPreset::Calm, ColorPreset::Vivid, ColorPreset::Pastel};
}

QString ColorPresets::rawValue(ColorPreset p)
{
    switch (p) {
    case ColorPreset::Original:
        return QStringLiteral("original");
    case ColorPreset::Calm:
        return QStringLiteral("calm");
    case ColorPreset::Vivid:
        return QStringLiteral("vivid");
    case ColorPreset::Pastel:
        return QStringLiteral("pastel");
    }
    return {};
}

std::optional<ColorPreset> ColorPresets::fromRaw(const QString& raw)
{
    return caseWithRawValue(allCases(), rawValue, raw);
}

QString ColorPresets::label(ColorPreset p)
{
    switch (p) {
    case ColorPreset::Original:
        return L(QStringLiteral("元の色"));
    case ColorPreset::Calm:
        return L(QStringLiteral("落ち着いた"));
    case ColorPreset::Vivid:
        return L(QStringLiteral("くっきり"));
    case ColorPreset::Pastel:
        return L(QStringLiteral("パステル"));
    }
    return {};
}

Color ColorPresets::apply(ColorPreset p, const Color& color)
{
    // Returns before the HSV round trip, so these colours come back exactly as given.
    if (p == ColorPreset::Original || !color.convertible)
        return color;
    Color::Hsv hsv = color.hsv();
    switch (p) {
    case ColorPreset::Original:
        break;
    case ColorPreset::Calm:
        // Saturation 0.5 and value 0.8 become 0.3 and 0.68.
        hsv.s *= 0.6;
        hsv.v *= 0.85;
        break;
    case ColorPreset::Vivid:
        // Both factors exceed 1, so the results are capped to stay within range.
        hsv.s = std::min(hsv.s * 1.3, 1.0);
        hsv.v = std::min(hsv.v * 1.05, 1.0);
        break;
    case ColorPreset::Pastel:
        hsv.s *= 0.45;
        // Lifts dark colours and caps bright ones: 0.4 becomes 0.54, while 1.0 would reach 1.05
        // and is held at 1.0.
        hsv.v = std::min(hsv.v * 0.85 + 0.2, 1.0);
        break;
    }
    return Color::fromHsv(hsv, color.a);
}
