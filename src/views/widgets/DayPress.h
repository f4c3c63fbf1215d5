#pragma once

#include "core/Instant.h"

#include <QPointF>
#include <optional>

class AppModel;

/// A press on the empty part of a day (in the grid or the all-day row), followed until the button goes up:
/// each step reports the day and how far the pointer has moved to the day gestures.
class DayPress {
public:
    void begin(AppModel& model, Instant day, QPointF at);
    /// True once the press has become a drag.
    bool move(AppModel& model, QPointF at) const;
    /// `hasCancel`: the surface can cancel a range being dragged out. True when the press was a drag.
    bool end(AppModel& model, QPointF at, bool hasCancel);
    /// Where the press went down and on which day; none while no button is down.
    std::optional<QPointF> start() const { return m_at; }
    std::optional<Instant> day() const { return m_day; }

private:
    std::optional<QPointF> m_at;
    std::optional<Instant> m_day;
};
