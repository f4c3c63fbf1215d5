#pragma once

#include "core/AppCalendar.h"
#include "events/EventInfo.h"
#include "views/timegrid/TimeGridDrag.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <optional>

class AppModel;
class QPainter;

/// One timed event in a day column of the time grid: a tinted card with the calendar colour's strip, the
/// title with a repeat mark, the start time and place (or a preview line while the event is changed), a border
/// when selected, and resize handles along its edges when the event can be changed. The canvas owns the cards,
/// sets their rectangles and looks, paints them and sends them no input: it finds the card under the pointer
/// and acts for it. A week holds thousands of cards, so a card is a value, not a widget.
///
/// The card's area reaches one point beyond the card on every side, so the selection border can lie centred
/// on the card's edge.
class EventBlock {
public:
    using Edge = TimeGridDrag::Edge;

    static constexpr int kMargin = 1;
    static constexpr double kHandleHeight = 6;
    /// Distance the pointer travels on a handle before a press becomes a resize.
    static constexpr double kResizeStart = 2;
    /// Distance the pointer travels before a press on the card becomes a move.
    static constexpr double kMoveStart = 4;

    /// The card shows `event` without a copy of its own: the event must live until the card is given another.
    EventBlock(const AppModel& model, const EventInfo& event, const QColor& color);

    const EventInfo& event() const { return *m_event; }
    /// Shows another event, as a card made for it would: no preview, not selected, not lifted, not armed.
    void setEvent(const EventInfo& event, const QColor& color);
    QColor color() const { return m_color; }
    /// Places the card (in the canvas's coordinates); its area takes the margin around it.
    void setCardGeometry(const QRect& card) { m_card = card; }
    QRect cardGeometry() const { return m_card; }
    /// The card with its margin: what it paints and what the pointer finds.
    QRect geometry() const { return m_card.adjusted(-kMargin, -kMargin, kMargin, kMargin); }
    int cardHeight() const { return m_card.height(); }

    void setPreview(const std::optional<QString>& preview) { m_preview = preview; }
    const std::optional<QString>& preview() const { return m_preview; }
    void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }
    /// Opacity of the whole card (dimming, ghosts), applied by the grid.
    void setOpacity(double opacity) { m_opacity = opacity; }
    double opacity() const { return m_opacity; }
    /// Ghost cards take no pointer input: the grid under them does.
    void setGhost(bool ghost) { m_ghost = ghost; }
    bool isGhost() const { return m_ghost; }
    /// An armed card moves when dragged and has resize handles along its top and bottom edges.
    void setArmed(bool armed) { m_armed = armed; }
    bool isMovable() const { return m_armed; }
    bool hasResizeHandle() const { return m_armed; }
    /// Lifted while dragged: drawn above the others with a shadow under it.
    void setLifted(bool lifted) { m_lifted = lifted; }
    bool isLifted() const { return m_lifted; }

    /// Everything of the card that its paint shows apart from its event and colour, to tell which cards a new
    /// placement changed.
    struct Look {
        QRect card;
        std::optional<QString> preview;
        bool selected = false;
        double opacity = 1;
        bool lifted = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const { return {m_card, m_preview, m_selected, m_opacity, m_lifted}; }

    /// The edge whose resize handle is under `pos` (the canvas's coordinates), if any.
    std::optional<Edge> handleAt(QPointF pos) const;

    /// What the card shows at its height and the current text scale.
    bool showsTimeLine() const;
    int titleLines() const;
    /// The time line's text: the start as "H:mm", and the place after an ideographic space.
    QString timeLineText() const;
    QString helpText() const;

    /// What every card draws its texts and repeat mark with, taken once for all the cards of one paint.
    struct Fonts {
        QFont title;
        double titleLineHeight = 0;
        QFont note;
        std::optional<QFont> repeat;
        static Fonts current();
    };
    /// Draws the card at its place, in the canvas's coordinates.
    void paint(QPainter& p, const Fonts& fonts) const;
    void paint(QPainter& p) const { paint(p, Fonts::current()); }

private:
    void paintTexts(QPainter& p, const Fonts& fonts, const QRectF& r) const;

    const AppModel* m_model;
    /// Held by the canvas's slots until the next rebuild gives the card another event.
    const EventInfo* m_event;
    QColor m_color;
    QRect m_card;
    std::optional<QString> m_preview;
    bool m_selected = false;
    double m_opacity = 1;
    bool m_ghost = false;
    bool m_armed = false;
    bool m_lifted = false;
};
