#pragma once

#include "events/EventInfo.h"

#include <QPointF>
#include <QWidget>
#include <optional>

class AppModel;
class EventDayDrag;

/// One timed event of a month cell or of the expanded day, on one line: a dot of its calendar's colour, its
/// time and its title. Clicks go to the shared event gestures, drags to the grid's day move; a ghost (a move
/// or repeat preview) takes no pointer input.
class MonthTimedRow : public QWidget {
    Q_OBJECT
public:
    /// `drag` may be null (no day move from this row). `cellOpacity` fades the row with its cell.
    MonthTimedRow(AppModel& model, const EventInfo& event, EventDayDrag* drag, double cellOpacity, QWidget* parent);

    const EventInfo& event() const { return m_event; }
    /// "9-10:30" with the end-time preference on, else the start as "H:mm".
    QString timeText() const;
    /// Opacity of the whole row: 0.35 while dragged to another day, 0.45 faded and not selected, else 1;
    /// times the cell's opacity.
    double rowOpacity() const;
    /// The ground: the event's colour at 28 % for a ghost or a selected event, the accent at 8 % while
    /// hovered, else transparent.
    QColor ground() const;

    /// Where the title is drawn: after the dot and the time, to the right inset.
    QRectF titleRect() const;

    /// Row height: 17 × the text scale.
    static double rowHeight();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    AppModel& m_model;
    EventInfo m_event;
    EventDayDrag* m_drag;
    double m_cellOpacity;
    std::optional<QPointF> m_pressAt;
    bool m_hover = false;
    /// Stands for the title with the hover tips; made on the first hover.
    QWidget* m_titleArea = nullptr;
};
