#pragma once

#include "core/Instant.h"
#include "events/EventInfo.h"

#include <QObject>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

class AppModel;
class BarView;

/// Dragging an event to another day (a bar of the month grid or of the time grid's all-day row, or a month
/// timed row): past a 4-point threshold each pointer move tells the model the day under the press and the day
/// under the pointer, and the release moves the event. Only events of writable calendars move. Bars report
/// their mouse events through an event filter, so their own clicks stay as they are. Once the drag runs, the
/// host holds the pointer: the view rebuilds its bars around the move's ghost, and the bar or row that was
/// pressed may go with them.
class EventDayDrag : public QObject {
    Q_OBJECT
public:
    static constexpr double kThreshold = 4;

    /// The day under a point in global coordinates, or none.
    using DayAt = std::function<std::optional<Instant>(QPointF)>;

    EventDayDrag(AppModel& model, DayAt dayAt, QWidget* host);

    void press(const EventInfo& event, QPointF global);
    void move(QPointF global);
    void release();
    /// Follows the presses and drags of a bar (a no-op for bars without an event).
    void watch(BarView* bar);

    /// The whole days between the day under the press and the day under the pointer, while a drag runs.
    std::optional<int> days() const { return m_days; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppModel& m_model;
    DayAt m_dayAt;
    QWidget* m_host;
    std::optional<EventInfo> m_event;
    QPointF m_from;
    bool m_dragging = false;
    std::optional<int> m_days;
};
