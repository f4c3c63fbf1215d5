/*
 * Converts colours between hex text, RGB components and HSV, and hashes them. Text keeps 8 bits
 * per component and no alpha, so a colour read back from hexString() is opaque and may differ
 * slightly from the original.
 */
#include "core/Color.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>

std::optional<Color> Color::fromHex(const QString& text)
{
    // Spaces of any width, no-break spaces and tabs go; line breaks stay and make the text unreadable.
    auto isBlank = [](QChar c) { return c == QLatin1Char('\t') || (c.category() == QChar::Separator_Space); };
    int from = 0;
    int to = static_cast<int>(text.size());
    while (from < to && isBlank(text.at(from)))
        ++from;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    QStringView s = QStringView(text).mid(from, to - from);
    if (s.startsWith(QLatin1Char('#')))
        s = s.mid(1);
    // Checked after the "#" is gone, so the three-digit and eight-digit forms are rejected too.
    if (s.size() != 6)
        return std::nullopt;
    unsigned v = 0;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        unsigned d = 0;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (u >= 'a' && u <= 'f')
            d = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            d = u - 'A' + 10;
        else
            return std::nullopt;
        // Each digit moves the earlier ones up four bits: "FF8000" ends as 0xFF8000, which splits
        // into 255, 128 and 0. Six digits need 24 bits, so this cannot overflow.
        v = v * 16 + d;
    }
    return Color::rgb(((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0, 1.0);
}

QString Color::hexString() const
{
    if (!convertible)
        return QStringLiteral("#808080");
    auto byte = [](double c) {
        if (c >= 1.0)
            return 255;
        if (!(c > 0.0)) // negative, or not a number at all
            return 0;
        return static_cast<int>(std::round(c * 255.0));
    };
    return QString::asprintf("#%02X%02X%02X", byte(r), byte(g), byte(b));
}

Color::Hsv Color::hsv() const
{
    const double hi = std::max({r, g, b});
    const double lo = std::min({r, g, b});
    const double delta = hi - lo;
    Hsv out;
    out.v = hi;
    out.s = hi > 0 ? delta / hi : 0;
    // A grey has no hue; skipping it leaves hue 0 and avoids dividing by zero.
    if (delta > 0) {
        double h = 0;
        if (hi == r)
            h = (g - b) / delta;
        else if (hi == g)
            h = 2 + (b - r) / delta;
        else
            h = 4 + (r - g) / delta;
        h /= 6;
        // Reds that lean to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083,
        // which wraps to 0.917.
        if (h < 0)
            h += 1;
        out.h = h;
    }
    return out;
}

Color Color::fromHsv(const Hsv& hsv, double a)
{
    const double s = std::clamp(hsv.s, 0.0, 1.0);
    const double v = std::clamp(hsv.v, 0.0, 1.0);
    double h = std::isfinite(hsv.h) ? hsv.h - std::floor(hsv.h) : 0; // a full turn is the same hue
    h *= 6;
    // A tiny negative hue can round to exactly 1 above, making h 6; the remainder takes it back to
    // sector 0.
    const int sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    // p is the smallest component, q falls and t rises across a sector. Hue 0.5 with s = v = 1
    // gives sector 3, f = 0, p = 0, q = 1, hence (0, 1, 1).
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0:
        return rgb(v, t, p, a);
    case 1:
        return rgb(q, v, p, a);
    case 2:
        return rgb(p, v, t, a);
    case 3:
        return rgb(p, q, v, a);
    case 4:
        return rgb(t, p, v, a);
    default:
        return rgb(v, p, q, a);
    }
}

size_t qHash(const Color& c, size_t seed) noexcept
{
    return qHashMulti(seed, c.r, c.g, c.b, c.a, c.convertible);
}
