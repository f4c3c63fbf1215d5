#pragma once

#include "core/Color.h"

#include <QList>
#include <QString>
#include <optional>

/// The global colour mood applied to the store colours of calendars that have no colour of their own.
/// Raw values "original", "calm", "vivid", "pastel" (case-sensitive); the raw value is also its identity.
enum class ColorPreset { Original, Calm, Vivid, Pastel };

namespace ColorPresets {
QList<ColorPreset> allCases();
QString rawValue(ColorPreset p);
std::optional<ColorPreset> fromRaw(const QString& raw);
QString label(ColorPreset p);
/// The colour reworked by the preset; `Original` and colours outside sRGB come back unchanged.
Color apply(ColorPreset p, const Color& color);
} // namespace ColorPresets
