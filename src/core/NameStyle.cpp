/*
 * Rebuilds a name so that emoji with a default text form stay text: U+2764 U+FE0F becomes U+2764
 * U+FE0E.
 */
#include "core/NameStyle.h"

#include <QList>

#include <unicode/uchar.h>

QString nameStyle(const QString& name)
{
    QString out;
    out.reserve(name.size() + 4);
    const auto ucs4 = name.toUcs4();
    for (const uint u : ucs4) {
        const char32_t c = u;
        if (c == 0xFE0F)
            continue;
        out += QString::fromUcs4(&c, 1);
        // The lower bound spares digits, "#" and "©", which also carry the emoji property.
        if (c >= 0x100 && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EMOJI) &&
            !u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EMOJI_PRESENTATION))
            out += QChar(0xFE0E);
    }
    return out;
}
