#pragma once

#include "core/Instant.h"
#include "events/EventInfo.h"
#include "views/WeekBar.h"
#include "views/month/MonthLayout.h"
#include "views/widgets/DayPress.h"

#include <QList>
#include <QRectF>
#include <QWidget>
#include <optional>

class BarView;
class MonthTimedRow;
class MonthView;

/// One week row of the month grid: seven day cells (tint, day number, timed rows, overflow line), the bars of
/// the row's lanes that fit, the month borders, the week number and the grid lines.
class MonthWeekRow : public QWidget {
    Q_OBJECT
public:
    /// What the row shows.
    struct Content {
        /// Index of the row among the grid's rows, the margin row above being 0.
        int week = 0;
        /// The row's seven days.
        QList<Instant> days;
        /// All the row's bars, every lane.
        QList<WeekBar> bars;
        /// The timed events of each column, sorted by start.
        QList<QList<EventInfo>> timed;
    };

    /// What one cell draws, worked out at each rebuild.
    struct Cell {
        Instant day;
        bool inPeriod = true;
        bool today = false;
        int lanes = 0;
        MonthLayout::CellFit fit;
        QRectF dayNumber;
        QString dayNumberText;
        /// The overflow line, when the cell has one.
        std::optional<QRectF> overflow;
    };

    explicit MonthWeekRow(MonthView& view, QWidget* parent);

    /// Takes new content and builds the bars and rows anew for the view's current geometry.
    void setContent(const Content& content);
    const Content& content() const { return m_content; }
    const QList<Cell>& cells() const { return m_cells; }
    const QList<BarView*>& barViews() const { return m_barViews; }
    const QList<MonthTimedRow*>& timedRows() const { return m_timedRows; }
    /// How many bar lanes the row draws.
    int visibleLanes() const { return m_visibleLanes; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    enum class Hit { None, DayNumber, Overflow, Cell };
    struct Press {
        Hit hit = Hit::None;
        int col = 0;
        QPointF at;
    };

    void clearChildren();
    void layoutCell(int col);
    void paintCell(QPainter& p, int col) const;
    void paintEdges(QPainter& p) const;
    std::optional<int> columnAt(double x) const;
    Hit hitAt(QPointF at, int col) const;

    MonthView& m_view;
    Content m_content;
    QList<Cell> m_cells;
    int m_visibleLanes = 0;
    QList<BarView*> m_barViews;
    QList<MonthTimedRow*> m_timedRows;
    std::optional<Press> m_press;
    DayPress m_dayPress;
};
