#pragma once

#include "core/Instant.h"
#include "tasks/TaskItem.h"
#include "tasks/TaskList.h"

#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

class AppModel;

/// The pill in which the calendar views show a dated task: a completion mark, the due time when it has one
/// and the title. The mark completes the task, the rest opens the task's editor, the context menu is the
/// task's, and dragging the chip onto another day (where the view offers a day under a point) gives the task
/// that day, keeping its time of day.
class TaskChip : public QWidget {
    Q_OBJECT
public:
    /// The day under a point in global coordinates, or none.
    using DayAt = std::function<std::optional<Instant>(QPointF global)>;
    /// Below this many points a press and release is a click.
    static constexpr double kDragThreshold = 4;

    TaskChip(AppModel& model, const TaskItem& task, QWidget* parent);

    /// Lets every task bar of the calendar views show its task in a chip, draggable where the view tells days
    /// apart.
    static void installInBars();

    /// Without one the chip cannot be dragged (the time grid's chips).
    void setDayAt(DayAt dayAt) { m_dayAt = std::move(dayAt); }
    /// What follows the pointer during a drag: the chip itself unless its host (a bar that clips it) is given.
    void setDragTarget(QWidget* target) { m_dragTarget = target; }
    /// Where the day function is known only later: asked at each drag.
    void setDayAtSource(std::function<DayAt()> source) { m_dayAtSource = std::move(source); }

    const TaskItem& task() const { return m_task; }
    /// "タスク: title", with "（期限 day）" for a dated task.
    static QString helpText(const TaskItem& task, const AppCalendar& calendar);
    /// Where the completion mark sits.
    QRectF markRect() const;
    /// Whether the chip is being dragged.
    bool isDragging() const { return !m_drag.isNull(); }

Q_SIGNALS:
    /// The title was clicked; the task's editor opens under the chip.
    void editRequested(const TaskItem& task);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QList<TaskList> lists() const;
    void drop(QPointF global);

    AppModel& m_model;
    TaskItem m_task;
    QWidget* mover() { return m_dragTarget ? m_dragTarget : this; }
    DayAt dayAt() const { return m_dayAtSource ? m_dayAtSource() : m_dayAt; }

    DayAt m_dayAt;
    std::function<DayAt()> m_dayAtSource;
    std::optional<QPointF> m_pressAt;
    QPointF m_drag;
    QPoint m_home;
    QWidget* m_dragTarget = nullptr;
    bool m_markHover = false;
};
