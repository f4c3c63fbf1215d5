#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <optional>

/// The icon font: Material Symbols Outlined, shipped as two static instances (outlined and filled) among the
/// application's resources, and the code points of the icon names the interface uses.
class MaterialSymbols {
public:
    /// The family of the outlined instance (FILL 0).
    static QString family();
    /// The family of the filled instance (FILL 1).
    static QString filledFamily();
    /// Icon name → code point.
    static const QHash<QString, char32_t>& codepoints();

    /// Makes the icon fonts available to this process, once, from the resources; a family already installed
    /// on the system is left as it is. Missing resources are not an error: icons then draw as bullets.
    static void registerFonts();
    /// Whether the font of the given form is available.
    static bool isAvailable(bool fill);

    /// The icon font at `size` layout points in the filled or outlined form; none when it is not available.
    /// The shipped instances have one weight and optical size, so `weight` only reaches Qt's font matching.
    static std::optional<QFont> font(double size, bool fill, double weight = 400);
    /// The one-character text of the icon, or the name itself when it is not in the table (its letters then
    /// come from the fallback font, the icon font having none).
    static QString glyph(const QString& name);
    /// The optical size the icon would be drawn at: size limited to 20…48.
    static double opticalSize(double size);
};
