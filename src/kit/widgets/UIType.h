#pragma once

#include <QFont>

/// The type scale: the font roles of every window, each multiplied by the text-size factor (1.0, 1.1 or 1.2)
/// that the model keeps in TextScale. Sizes are in points of the layout (logical pixels); a role is built anew
/// on every call so it always reflects the current factor.
class UIType {
public:
    static double scale();
    /// n × scale.
    static double scaled(double n);

    /// 16 × scale, semibold: titles of sheets, panes, sections and list headers.
    static QFont heading();
    /// 14 × scale, regular: ordinary text.
    static QFont body();
    /// 14 × scale, semibold: emphasised body text.
    static QFont bodyBold();
    /// 13 × scale, regular: captions, hints, counts, small labels.
    static QFont note();
    /// 13 × scale, semibold: titles of event blocks and the target badge.
    static QFont eventTitle();

    /// The system font at exactly `size` layout points (not scaled) and the given weight.
    static QFont systemFont(double size, QFont::Weight weight = QFont::Normal);
    /// The size of a font in layout points, as the roles set it.
    static double sizeOf(const QFont& font);

    /// Height of the input status line: ceil(14 × scale × 1.25 + 4) + 8.
    static int inputStatusLineHeight();
};
