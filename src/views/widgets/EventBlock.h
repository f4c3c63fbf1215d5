#pragma once

#include "model/AppCalendar.h"
#include "model/EventInfo.h"

#include <QColor>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

class AppModel;

/// One timed event in a day column of the time grid: a tinted card with the calendar colour's strip, the
/// title with a repeat mark, the start time and place (or a preview line while the event is changed), a border
/// when selected. The grid sets its geometry and look; the block changes no model state itself but forwards
/// its clicks to the shared event gestures.
class EventBlock : public QWidget {
    Q_OBJECT
public:
    EventBlock(AppModel& model, const EventInfo& event, const QColor& color, QWidget* parent = nullptr);

    const EventInfo& event() const { return m_event; }
    QColor color() const { return m_color; }
    void setPreview(const std::optional<QString>& preview);
    const std::optional<QString>& preview() const { return m_preview; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    /// Opacity of the whole block (dimming, ghosts), applied by the grid.
    void setOpacity(double opacity);
    double opacity() const { return m_opacity; }
    /// Ghost blocks take no pointer input.
    void setGhost(bool ghost);

    /// What the block shows at its height and the current text scale.
    bool showsTimeLine() const;
    int titleLines() const;
    /// The time line's text: the start as "H:mm", and the place after an ideographic space.
    QString timeLineText() const;
    QString helpText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    AppModel& m_model;
    EventInfo m_event;
    QColor m_color;
    std::optional<QString> m_preview;
    bool m_selected = false;
    double m_opacity = 1;
    std::optional<QPointF> m_pressAt;
};
