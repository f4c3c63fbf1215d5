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
#include <QRegion>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class AppModel;
class BarView;
class EventBlock;
class LiftedBlock;

/// The scrolling part of the time grid: 24 hour rows with their labels and lines, the day separators, the
/// day columns with the selected-day tint and the day press, the event blocks and the current-time line.
///
/// The blocks are painted by the canvas itself, which also takes the pointer for them (the click, the double
/// click, the context menu, the help text, the resize cursor, move and resize drags): a busy week holds
/// thousands, and as many sibling widgets would make every placement and paint walk all of them. Only the block
/// being dragged is a widget of its own, for its shadow.
class TimeGridCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TimeGridCanvas(AppModel& model, QWidget* parent = nullptr);
    ~TimeGridCanvas() override;

    /// Makes the blocks anew from the slots placed in each day column (reusing the cards there are).
    void rebuild(const QList<QList<DayLayout::Slot>>& slots);
    /// Places blocks and the current-time line in the frame; refreshes selection and dimming.
    void relayout(const TimeGridFrame& frame);
    const TimeGridFrame& frame() const { return m_frame; }
    /// How many times the blocks were placed (one per model change that moves or restyles them).
    int layoutCount() const { return m_layoutCount; }
    /// What the last placement asked to repaint: only the blocks whose look changed and the day columns whose
    /// tint changed when nothing else moved, else the whole canvas.
    const QRegion& lastRepaint() const { return m_lastRepaint; }
    /// The blocks in painting order (later ones over earlier ones).
    const QList<EventBlock*>& blocks() const { return m_blocks; }
    /// The topmost block under `pos` that takes the pointer (no ghost), or null.
    EventBlock* blockAt(QPointF pos) const;
    /// The block being dragged, drawn lifted above the others.
    const LiftedBlock* liftedBlock() const { return m_lift; }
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
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

Q_SIGNALS:
    /// A double click on an empty part of a day asks for a new event from that minute.
    void newEventRequested(Instant at, bool allDay);

private:
    /// A button down on a block, followed until it goes up. It keeps the event it went down on: a rebuild
    /// meanwhile may give the block another one.
    struct BlockPress {
        EventInfo event;
        int column = 0;
        bool armed = false;
        QPointF global;
        /// The edge whose handle the press went down on; the drag becomes a resize after 2 points.
        std::optional<TimeGridDrag::Edge> edge;
        bool resizing = false;
        bool moving = false;
    };

    void pressBlock(const EventBlock& block, QMouseEvent* event);
    void dragBlock(QMouseEvent* event);
    void releaseBlock(QMouseEvent* event);
    /// Places the block of an event again after its drag changed, and repaints where it was and is.
    void placeBlockOf(const QString& eventID);
    /// Places one block: at its slot, or at its drag preview.
    void place(int index);
    void paintNewRange(QPainter& p) const;
    void placeChips();
    void updateCursor(QPointF pos);
    /// Whether `frame` draws the grid as the current frame does, but perhaps for the selected day's tint.
    bool drawsAlike(const TimeGridFrame& frame) const;

    AppModel& m_model;
    TimeGridDrag m_drag;
    std::optional<NewRange> m_newRange;
    TimeGridFrame m_frame;
    /// Every card made so far; the first ones are the blocks shown, the rest wait to be reused.
    std::vector<std::unique_ptr<EventBlock>> m_cards;
    QList<EventBlock*> m_blocks;
    /// The slots of the last rebuild, shared with the view; each block points at its own.
    QList<QList<DayLayout::Slot>> m_slots;
    /// For each block, its slot and the column it was placed in.
    QList<const DayLayout::Slot*> m_blockSlots;
    QList<int> m_blockColumns;
    int m_layoutCount = 0;
    /// Set by a rebuild and whatever else the blocks' looks do not show: the next placement repaints all.
    bool m_repaintAll = true;
    double m_paintedScale = 0;
    QRegion m_lastRepaint;
    QList<BarView*> m_chips;
    QWidget* m_nowLine = nullptr;
    LiftedBlock* m_lift = nullptr;
    std::optional<BlockPress> m_blockPress;
    DayPress m_press;
    int m_pressColumn = 0;
};
