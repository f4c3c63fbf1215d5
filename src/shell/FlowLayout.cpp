/*
 * Breaks items into rows greedily in one pass. Both the measuring and the placing call arrange, so
 * they agree on the rows when given the same sizes and width. For widths 50, 40 and 30 with
 * spacing 4 and width 100, 50 + 4 + 40 = 94 fits, but 94 + 4 + 30 = 128 does not, so the rows are
 * 94 and 30 wide.
 */
#include "shell/FlowLayout.h"

#include <algorithm>
#include <cmath>

QList<FlowLayout::Row> FlowLayout::arrange(const QList<QSizeF>& sizes, double width) const
{
    QList<Row> rows{Row{}};
    for (int i = 0; i < sizes.size(); ++i) {
        const double w = std::min(width, sizes[i].width());
        const double h = sizes[i].height();
        // An empty row takes its item unasked; otherwise a full-width item would wrap and leave an
        // empty row behind.
        if (!rows.last().items.isEmpty() && width < rows.last().width + m_spacing + w)
            rows.append(Row{});
        Row& row = rows.last();
        row.width += w + (row.items.isEmpty() ? 0 : m_spacing);
        row.height = std::max(row.height, h);
        row.items.append(i);
    }
    if (rows.last().items.isEmpty())
        rows.removeLast();
    return rows;
}

QSizeF FlowLayout::sizeThatFits(const QList<QSizeF>& sizes, double proposedWidth) const
{
    const QList<Row> rows = arrange(sizes, proposedWidth);
    double widest = 0;
    double height = 0;
    for (const Row& r : rows) {
        widest = std::max(widest, r.width);
        height += r.height;
    }
    if (!rows.isEmpty())
        height += m_spacing * (rows.size() - 1);
    return QSizeF(std::isinf(proposedWidth) ? widest : proposedWidth, height);
}

QList<FlowLayout::Placement> FlowLayout::place(const QList<QSizeF>& sizes, QPointF origin, double width) const
{
    QList<Placement> out(sizes.size());
    double y = origin.y();
    for (const Row& r : arrange(sizes, width)) {
        double x = origin.x();
        for (int i : r.items) {
            const double w = std::min(width, sizes[i].width());
            out[i] = Placement{QPointF(x, y), w};
            x += w + m_spacing;
        }
        y += r.height + m_spacing;
    }
    return out;
}
