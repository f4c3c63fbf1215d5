#pragma once

#include "core/Instant.h"
#include "events/EventInfo.h"

#include <QPointF>
#include <QWidget>

class AppModel;

/// One event under one day of the list view: a colour mark, the time column, the title, the place when it has
/// one, and the calendar's name at the right edge. It selects and opens its event through the shared
/// gestures; a selected row is tinted with the event's colour, a dimmed one drawn at half opacity.
class EventListRow : public QWidget {
    Q_OBJECT
public:
    EventListRow(AppModel& model, const EventInfo& event, Instant day, QWidget* parent = nullptr);

    const EventInfo& event() const { return m_event; }
    Instant day() const { return m_day; }
    /// The time column's text.
    QString timeText() const;
    /// The name of the event's calendar, or "カレンダー" when the model has no such calendar.
    QString calendarName() const;
    bool isHovered() const { return m_hover; }
    /// The opacity the row is drawn at: 0.5 dimmed and not selected, else 1.
    double rowOpacity() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    AppModel& m_model;
    EventInfo m_event;
    Instant m_day;
    bool m_hover = false;
    QPointF m_pressAt;
};
