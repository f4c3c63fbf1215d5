#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <limits>

/// Places items left to right and wraps them onto new rows; an item wider than the width gets a row of its
/// own at the full width. Sizes are the items' own measured sizes for the available width.
class FlowLayout {
public:
    struct Row {
        QList<int> items;
        double width = 0;
        double height = 0;
    };

    explicit FlowLayout(double spacing = 4) : m_spacing(spacing) {}

    double spacing() const { return m_spacing; }
    /// The rows for width `width`; an item fits while row width + spacing + its width ≤ width.
    QList<Row> arrange(const QList<QSizeF>& sizes, double width) const;
    /// The size needed: the proposed width (or the widest row without one) and the rows' heights with gaps.
    QSizeF sizeThatFits(const QList<QSizeF>& sizes,
                        double proposedWidth = std::numeric_limits<double>::infinity()) const;
    /// Top-left corner and width of every item inside bounds starting at `origin` with width `width`.
    struct Placement {
        QPointF topLeft;
        double width = 0;
    };
    QList<Placement> place(const QList<QSizeF>& sizes, QPointF origin, double width) const;

private:
    double m_spacing;
};
