#pragma once

#include <QString>
#include <optional>

/// An RGB colour with alpha, components 0–1, in sRGB unless `convertible` is false (a colour from outside that
/// cannot be converted to sRGB; the colour rules then leave it alone or write it as "#808080").
/// Components are doubles so that the preset rules' colour texts come out exactly.
struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
    bool convertible = true;

    static Color rgb(double r, double g, double b, double a = 1) { return Color{r, g, b, a, true}; }
    /// "#RRGGBB" (either case, "#" optional, spaces and tabs around it ignored); none otherwise.
    static std::optional<Color> fromHex(const QString& text);
    /// "#RRGGBB" in upper case; "#808080" for a colour that cannot be converted to sRGB.
    QString hexString() const;

    /// Hue (fraction of the colour circle, 0 to 1), saturation and brightness of the sRGB components, as the usual
    /// HSV coordinates: brightness is the largest component, saturation (largest − smallest) / largest.
    struct Hsv {
        double h = 0;
        double s = 0;
        double v = 0;
    };
    Hsv hsv() const;
    /// The sRGB colour with the given hue, saturation, brightness (each taken into 0–1) and alpha.
    static Color fromHsv(const Hsv& hsv, double a = 1);

    bool operator==(const Color&) const = default;
};

size_t qHash(const Color& c, size_t seed = 0) noexcept;
