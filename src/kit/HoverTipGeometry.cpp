/*
 * Decides whether a label's text is cut off and, if so, places a bubble wide enough for all of it,
 * centred on the label's height and with its text starting where the label's does.
 */
#include "kit/HoverTipGeometry.h"

#include <algorithm>
#include <cmath>

namespace HoverTipGeometry {

bool needsTip(double textWidth, double labelWidth, double inset)
{
    return std::ceil(textWidth) > labelWidth - 2 * inset + 0.5;
}

double margin(double inset)
{
    return std::max(inset, 4.0);
}

std::optional<QRectF> bubble(const QRectF& label, double textWidth, double fontSize, double inset, double layerWidth)
{
    if (!needsTip(textWidth, label.width(), inset))
        return std::nullopt;
    const double w = std::ceil(textWidth);
    const double p = margin(inset);
    const double width = w + 2 * p;
    const double height = std::max(label.height(), fontSize + 6);
    // The left limit is applied last: a bubble wider than the layer starts at 4 and runs past the
    // right edge.
    const double x = std::max(4.0, std::min(layerWidth - width - 4, label.x() + inset - p));
    const double y = label.center().y() - height / 2;
    return QRectF(x, y, width, height);
}

} // namespace HoverTipGeometry
