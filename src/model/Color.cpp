/*
 * Turns colours into six-digit hex text and back, and hashes them. Parsing trims blanks, drops one
 * leading # and gathers the digits into a 24-bit number. Writing rounds each channel to a byte and
 * leaves alpha out.
 */
#include "model/Color.h"

#include <QHashFunctions>
#include <cmath>

std::optional<Color> Color::fromHex(const QString& text)
{
    // Spaces of any width, no-break spaces and tabs go; line breaks stay and make the text unreadable.
    auto isBlank = [](QChar c) {
        return c == QLatin1Char('\t') || (c.category() == QChar::Separator_Space);
    };
    int from = 0;
    int to = static_cast<int>(text.size());
    while (from < to && isBlank(text.at(from)))
        ++from;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    QStringView s = QStringView(text).mid(from, to - from);
    if (s.startsWith(QLatin1Char('#')))
        s = s.mid(1);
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
        v = v * 16 + d;
    }
    // "#FF8000" gives v = 0xFF8000: red 255 / 255, green 128 / 255, blue 0, fully opaque.
    return Color::rgb(((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0, 1.0);
}

QString Color::hexString() const
{
    if (!convertible)
        return QStringLiteral("#808080");
    auto byte = [](double c) {
        if (c >= 1.0)
            return 255;
        // Negative channels become 0; 0.5 gives 127.5, which rounds to 128 and is written as 80.
        return static_cast<int>(std::round(std::max(c, 0.0) * 255.0));
    };
    return QString::asprintf("#%02X%02X%02X", byte(r), byte(g), byte(b));
}

size_t qHash(const Color& c, size_t seed) noexcept
{
    // Alpha takes part, so colours with equal hex text can hash differently.
    return qHashMulti(seed, c.r, c.g, c.b, c.a, c.convertible);
}
