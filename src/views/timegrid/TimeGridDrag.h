#pragma once

#include "events/EventInfo.h"
#include "views/timegrid/DayLayout.h"
#include "views/timegrid/TimeGridFrame.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

class AppModel;

/// The one block being moved or resized in the time grid: where its preview stands while the pointer moves,
/// and what the release asks of the model. Only one occurrence is dragged at a time; a resize in progress is
/// not taken over by moves of the same block.
class TimeGridDrag {
public:
    enum class Kind { Move, Resize };
    enum class Edge { Top, Bottom };
    struct State {
        /// The occurrence id of the dragged event.
        QString eventID;
        Kind kind = Kind::Move;
        Edge edge = Edge::Bottom;
        double dx = 0;
        double dy = 0;
        /// Shift held: minutes in 1-minute steps rather than quarter hours.
        bool fine = false;
        bool operator==(const State&) const = default;
    };
    /// The block's place and first line while it is dragged.
    struct Preview {
        QRectF rect;
        QString text;
    };

    explicit TimeGridDrag(AppModel& model) : m_model(model) {}

    const std::optional<State>& state() const { return m_state; }
    bool drags(const EventInfo& event) const { return m_state && m_state->eventID == event.id(); }
    void moved(const EventInfo& event, QPointF by, bool fine);
    void resized(const EventInfo& event, Edge edge, double dy, bool fine);
    /// Ends the drag of `event`, which started in `column`: a move, a copy (`copy`: the duplicate key held), a
    /// resize, or the span question of a series. A drop that changes nothing calls nothing.
    void finish(const EventInfo& event, const TimeGridFrame& frame, int column, bool fine, bool copy);
    void cancel() { m_state.reset(); }

    /// The preview of the dragged block placed at `rect` from `slot` in `column`; none when it is not dragged.
    std::optional<Preview>
    preview(const DayLayout::Slot& slot, int column, const QRectF& rect, const TimeGridFrame& frame) const;

private:
    /// Seconds the start and end move by for the state; none when the date cannot be formed.
    std::optional<std::pair<double, double>>
    deltas(const EventInfo& event, const State& state, const TimeGridFrame& frame, int column) const;

    AppModel& m_model;
    std::optional<State> m_state;
};
