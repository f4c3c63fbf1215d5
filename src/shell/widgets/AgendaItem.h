#pragma once

#include "core/Instant.h"
#include "events/EventInfo.h"

#include <QWidget>

class AppModel;

/// What the agenda's chips and timed rows share: the event under its agenda day, the hover flag, and the
/// gestures (a click shows the event in the pane, a double click also opens its editor, the resting pointer
/// names its calendar).
class AgendaItem : public QWidget {
    Q_OBJECT
public:
    AgendaItem(AppModel& model, const EventInfo& event, Instant day, QWidget* parent = nullptr);

    const EventInfo& agendaEvent() const { return m_event; }
    Instant day() const { return m_day; }
    bool isHovered() const { return m_hover; }
    /// The event's display colour.
    QColor eventColour() const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    virtual void hoverChanged() {}

    AppModel& m_model;
    EventInfo m_event;
    Instant m_day;
    bool m_hover = false;
};
