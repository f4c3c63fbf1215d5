#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

/// Draws text in at most a number of lines inside a rectangle, wrapping at word (or character) boundaries
/// and eliding the last line that is shown, so that nothing reaches past the rectangle's right edge.
class ClippedText {
public:
    /// Returns the height used. `maxLines` of 1 draws one elided line.
    static double draw(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, int maxLines);
    /// The line height of a font as the widgets lay text out.
    static double lineHeight(const QFont& font);
};
