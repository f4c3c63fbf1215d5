/*
 * Leaves the row breaking to FlowLayout: the items' size hints go in, positions and widths come
 * back and are turned into whole pixels. The size hint, the height for a width and the final
 * placement all start from sizes(), so the height asked for and the rows laid out rest on the same
 * numbers.
 */
#include "shell/widgets/FlowBox.h"

#include "shell/FlowLayout.h"

#include <cmath>

FlowBox::FlowBox(double spacing, QWidget* parent) : QLayout(parent), m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowBox::~FlowBox()
{
    // The layout owns its items; takeAt() answers null once the list is empty, which ends the
    // loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowBox::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowBox::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QList<QSizeF> FlowBox::sizes() const
{
    QList<QSizeF> out;
    for (const QLayoutItem* item : m_items)
        out.append(QSizeF(item->sizeHint()));
    return out;
}

QSize FlowBox::sizeHint() const
{
    const QSizeF size = FlowLayout(m_spacing).sizeThatFits(sizes());
    return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

QSize FlowBox::minimumSize() const
{
    return QSize(0, 0);
}

int FlowBox::heightForWidth(int width) const
{
    return static_cast<int>(std::ceil(FlowLayout(m_spacing).sizeThatFits(sizes(), width).height()));
}

void FlowBox::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QList<QSizeF> itemSizes = sizes();
    const QList<FlowLayout::Placement> placed = FlowLayout(m_spacing).place(itemSizes, rect.topLeft(), rect.width());
    for (qsizetype i = 0; i < m_items.size() && i < placed.size(); ++i) {
        const QPointF at = placed[i].topLeft;
        // Widths round down so that an item doesn't stick out of its row; heights round up so that
        // nothing is cut off.
        m_items[i]->setGeometry(QRect(
            QPoint(static_cast<int>(std::round(at.x())), static_cast<int>(std::round(at.y()))),
            QSize(static_cast<int>(std::floor(placed[i].width)), static_cast<int>(std::ceil(itemSizes[i].height())))));
    }
}
