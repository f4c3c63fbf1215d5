#pragma once

#include "core/Instant.h"
#include "tasks/TaskItem.h"
#include "views/timegrid/DayLayout.h"
#include "views/timegrid/TimeGridDrag.h"
#include "views/timegrid/TimeGridFrame.h"
#include "views/timegrid/TimeGridGeometry.h"
#include "views/widgets/DayPress.h"

#include <QList>
#include <QPointF>
#include <QWidget>
#include <optional>

class AppModel;
class BarView;
class EventBlock;

/// The scrolling part of the time grid: 24 hour rows with their labels and lines, the day separators, the
/// day columns with the selected-day tint and the day press, the event blocks and the current-time line.
class TimeGridCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TimeGridCanvas(AppModel& model, QWidget* parent = nullptr);

    /// Makes the blocks anew from the slots placed in each day column.
    void rebuild(const QList<QList<DayLayout::Slot>>& slots);
    /// Places blocks and the current-time line in the frame; refreshes selection and dimming.
    void relayout(const TimeGridFrame& frame);
    const TimeGridFrame& frame() const { return m_frame; }
    /// How many times the blocks were placed (one per model change that moves or restyles them).
    int layoutCount() const { return m_layoutCount; }
    const QList<EventBlock*>& blocks() const { return m_blocks; }
    /// Shows the tasks due at a time as chips over the blocks, each at its due minute in its day's column (none
    /// for a day not shown). They cannot be dragged.
    void setTimedTasks(const QList<TaskItem>& tasks);
    const QList<BarView*>& taskChips() const { return m_chips; }
    /// The current-time line, or null when today is not shown.
    QWidget* nowLine() const { return m_nowLine; }

    /// The block being moved or resized.
    const TimeGridDrag& drag() const { return m_drag; }
    /// The range being dragged out on empty grid: its column and minutes in the order recorded.
    struct NewRange {
        int column = 0;
        TimeGridGeometry::NewRange minutes;
        bool operator==(const NewRange&) const = default;
    };
    const std::optional<NewRange>& newRange() const { return m_newRange; }
    /// Shows a range as if dragged out (the automation preset); it makes no event by itself.
    void setNewRange(const std::optional<NewRange>& range);
    /// Holds the first block of an event with that title as if dragged by `by` (the automation preset): moved,
    /// or resized from `edge` by the vertical part. False when no writable block has that title.
    bool presetDrag(const QString& title, std::optional<TimeGridDrag::Edge> edge, QPointF by);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

Q_SIGNALS:
    /// A double click on an empty part of a day asks for a new event from that minute.
    void newEventRequested(Instant at, bool allDay);

private:
    /// Gives a writable block its move and resize actions; ghosts and read-only events get none.
    void arm(EventBlock* block);
    void blockMoved(EventBlock* block, const QPointF& by, bool fine, bool ended, Qt::KeyboardModifiers modifiers);
    void blockResized(EventBlock* block, int edge, double dy, bool ended, Qt::KeyboardModifiers modifiers);
    /// Places one block: at its slot, or at its drag preview.
    void place(int index);
    void paintNewRange(QPainter& p) const;
    void placeChips();

    AppModel& m_model;
    TimeGridDrag m_drag;
    std::optional<NewRange> m_newRange;
    TimeGridFrame m_frame;
    QList<EventBlock*> m_blocks;
    /// For each block, its slot and the column it was placed in.
    QList<DayLayout::Slot> m_blockSlots;
    QList<int> m_blockColumns;
    int m_layoutCount = 0;
    QList<BarView*> m_chips;
    QWidget* m_nowLine = nullptr;
    DayPress m_press;
    int m_pressColumn = 0;
};
