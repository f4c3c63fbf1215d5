#pragma once

#include <QRectF>
#include <optional>

/// Where the full-text bubble of a cut-off label goes. The text width is measured by the caller, so the rule
/// needs no fonts.
namespace HoverTipGeometry {

/// The label's text (measured width `textWidth`) does not fit its rectangle less the inset on both sides.
bool needsTip(double textWidth, double labelWidth, double inset);

/// The bubble over a label, in the layer's coordinates; none when the text fits. Its text starts where the
/// label's text starts, kept 4 points inside the layer's left and right edges; it is centred on the label.
std::optional<QRectF> bubble(const QRectF& label, double textWidth, double fontSize, double inset, double layerWidth);

/// The bubble's horizontal margin around its text.
double margin(double inset);

} // namespace HoverTipGeometry
