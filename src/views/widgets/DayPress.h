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
    void move(AppModel& model, QPointF at) const;
    /// `hasCancel`: the surface can cancel a range being dragged out.
    void end(AppModel& model, QPointF at, bool hasCancel);

private:
    std::optional<QPointF> m_at;
    std::optional<Instant> m_day;
};
