#pragma once

#include "core/Instant.h"
#include "views/widgets/DayPress.h"

#include <QList>
#include <QPointF>
#include <QWidget>
#include <optional>

class EventBlock;
class TimeGridView;

/// The scrolling part of the time grid: 24 hour rows with their labels and lines, the day separators, the
/// day columns with the selected-day tint and the day press, the event blocks and the current-time line.
class TimeGridCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TimeGridCanvas(TimeGridView& grid, QWidget* parent = nullptr);

    /// Makes the blocks anew from the grid's slots.
    void rebuild();
    /// Places blocks and the current-time line for the current geometry; refreshes selection and dimming.
    void relayout();
    const QList<EventBlock*>& blocks() const { return m_blocks; }
    /// The current-time line, or null when today is not shown.
    QWidget* nowLine() const { return m_nowLine; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::optional<int> columnAt(double x) const;

    TimeGridView& m_grid;
    QList<EventBlock*> m_blocks;
    /// For each block, the column it was placed in.
    QList<int> m_blockColumns;
    QWidget* m_nowLine = nullptr;
    DayPress m_press;
};
