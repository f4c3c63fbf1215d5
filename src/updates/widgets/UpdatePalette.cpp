/*
 * Supplies the two fixed colour sets that the update window, its view and the progress bar paint
 * with.
 */
#include "updates/widgets/UpdatePalette.h"

namespace {

QColor rgb(quint32 value, double opacity = 1.0)
{
    QColor c = QColor::fromRgb(value);
    c.setAlphaF(float(opacity));
    return c;
}

} // namespace

UpdatePalette UpdatePalette::of(bool dark)
{
    // The values fill the struct by position, in the order its fields are declared: reordering the
    // fields moves colours without an error. Only the last value, dangerSoft, is translucent.
    if (dark) {
        return {rgb(0x1F2226),
                rgb(0x2A2E33),
                rgb(0x343940),
                rgb(0x3D434A),
                rgb(0xE8EAED),
                rgb(0xA7AFB8),
                rgb(0x9DB8D3),
                rgb(0x12202E),
                rgb(0x72C99D),
                rgb(0xE59292),
                rgb(0xE59292, 0.14)};
    }
    return {rgb(0xFFFFFF),
            rgb(0xF1F2F4),
            rgb(0xE6E8EB),
            rgb(0xD9DCE0),
            rgb(0x1D2329),
            rgb(0x5D6670),
            rgb(0x2C4A6B),
            rgb(0xFFFFFF),
            rgb(0x2B7A56),
            rgb(0xA33D3D),
            rgb(0xA33D3D, 0.10)};
}
