#pragma once

#include "core/AppCalendar.h"
#include "events/EventInfo.h"

#include <QColor>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

class AppModel;

/// One timed event in a day column of the time grid: a tinted card with the calendar colour's strip, the
/// title with a repeat mark, the start time and place (or a preview line while the event is changed), a border
/// when selected, and a resize handle along the bottom edge when the grid gives it a resize action. The grid
/// sets its card rectangle and look; the block changes no model state itself but forwards its clicks to the
/// shared event gestures.
///
/// The widget reaches one point beyond the card on every side, so the selection border can lie centred on
/// the card's edge.
class EventBlock : public QWidget {
    Q_OBJECT
public:
    enum class Edge { Top, Bottom };
    /// A change of a resize drag at one edge: the vertical distance moved since it began (downwards positive),
    /// or its end; with the keys held at that moment.
    struct ResizeChange {
        enum class Kind { Changed, Ended };
        Kind kind = Kind::Changed;
        double dy = 0;
        Edge edge = Edge::Bottom;
        Qt::KeyboardModifiers modifiers;
    };
    using ResizeAction = std::function<void(const ResizeChange&)>;
    /// A change of a move drag: the distance moved since the press, or its end; with the keys held then.
    struct MoveChange {
        enum class Kind { Changed, Ended };
        Kind kind = Kind::Changed;
        QPointF moved;
        Qt::KeyboardModifiers modifiers;
    };
    using MoveAction = std::function<void(const MoveChange&)>;

    static constexpr int kMargin = 1;
    static constexpr double kHandleHeight = 6;
    static constexpr double kResizeStart = 2;
    /// Distance the pointer travels before a press on the block becomes a move.
    static constexpr double kMoveStart = 4;

    EventBlock(AppModel& model, const EventInfo& event, const QColor& color, QWidget* parent = nullptr);

    const EventInfo& event() const { return m_event; }
    /// Shows another event, as a block made for it would: no preview, no resize action, not selected.
    void setEvent(const EventInfo& event, const QColor& color);
    /// A button is down on the block (a click or a resize in progress).
    bool isPressed() const { return m_pressAt.has_value() || m_resizing || m_moving; }
    QColor color() const { return m_color; }
    /// Places the card (in the parent's coordinates); the widget takes the margin around it.
    void setCardGeometry(const QRect& card);
    /// The card in the parent's coordinates.
    QRect cardGeometry() const;
    int cardHeight() const { return height() - 2 * kMargin; }

    void setPreview(const std::optional<QString>& preview);
    const std::optional<QString>& preview() const { return m_preview; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    /// Opacity of the whole block (dimming, ghosts), applied by the grid.
    void setOpacity(double opacity);
    double opacity() const { return m_opacity; }
    /// Ghost blocks take no pointer input.
    void setGhost(bool ghost);
    /// With an action the block has a resize handle along its top and bottom edges and reports its drags to it.
    void setResizeAction(ResizeAction action);
    bool hasResizeHandle() const { return static_cast<bool>(m_onResize); }
    /// With an action a press anywhere off the handles that travels 4 points becomes a move reported to it.
    void setMoveAction(MoveAction action);
    bool isMovable() const { return static_cast<bool>(m_onMove); }
    /// Lifted while dragged: drawn above the others with a shadow under it.
    void setLifted(bool lifted);

    /// What the block shows at its height and the current text scale.
    bool showsTimeLine() const;
    int titleLines() const;
    /// The time line's text: the start as "H:mm", and the place after an ideographic space.
    QString timeLineText() const;
    QString helpText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    /// The edge whose resize handle is under pos, if any.
    std::optional<Edge> handleAt(QPointF pos) const;
    void updateCursor(QPointF pos);

    AppModel& m_model;
    EventInfo m_event;
    QColor m_color;
    std::optional<QString> m_preview;
    bool m_selected = false;
    double m_opacity = 1;
    ResizeAction m_onResize;
    MoveAction m_onMove;
    std::optional<QPointF> m_pressAt;
    /// Where the press went down on the screen: the block itself moves while it is dragged.
    QPointF m_pressGlobal;
    /// Global y where a press on a handle went down; the drag becomes a resize after 2 points.
    std::optional<double> m_resizeFrom;
    Edge m_resizeEdge = Edge::Bottom;
    bool m_resizing = false;
    bool m_moving = false;
};
