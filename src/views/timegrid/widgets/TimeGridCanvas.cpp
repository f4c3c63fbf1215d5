/*
 * Draws the hour grid with its event cards, places task chips and the current-time line over it,
 * and turns pointer input into moves, resizes and new events. rebuild() gives each slot a card,
 * and relayout() must follow it to place the cards in a frame and repaint no more than needed.
 * While a card is dragged, m_drag holds the pending change and place() asks it for a preview, so
 * pointer moves place one card anew instead of all. A press is kept in m_blockPress when it hits a
 * card and in m_press when it hits the empty grid, and the move and release handlers choose their
 * path by that.
 */
#include "views/timegrid/widgets/TimeGridCanvas.h"

#include "core/AppLocale.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/timegrid/TimeGridGeometry.h"
#include "views/timegrid/widgets/EventBlock.h"
#include "views/timegrid/widgets/LiftedBlock.h"
#include "views/widgets/BarView.h"
#include "views/widgets/EventGestures.h"
#include "views/widgets/EventLook.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

namespace TG = TimeGridGeometry;

namespace {

/// Past this many restyled blocks (dimming switched on, say) one repaint of everything costs less than the
/// region of them all.
constexpr int kMostRepaintedBlocks = 64;

} // namespace

TimeGridCanvas::TimeGridCanvas(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model), m_drag(model)
{
    setObjectName(QStringLiteral("timegridCanvas"));
    // The resize cursor follows the pointer over the blocks' handles.
    setMouseTracking(true);
    m_lift = new LiftedBlock(this);
    // The cards take their colours from the table in use when they paint.
    ThemeSignal::follow(this, [this] {
        // Colours are not among the things relayout() compares, so the flag keeps a relayout
        // before the next paint from settling for a partial repaint.
        m_repaintAll = true;
        update();
    });
}

TimeGridCanvas::~TimeGridCanvas() = default;

void TimeGridCanvas::rebuild(const QList<QList<DayLayout::Slot>>& slots)
{
    // Cards are kept and given their new events. A press keeps its own copy of the event it went down on; the
    // lifted card shows an event of the slots about to go.
    m_lift->lift(std::nullopt);
    // m_blocks, m_blockSlots and m_blockColumns run in parallel: one index names the same card,
    // its slot and its day column in all three, so they are cleared and filled together.
    m_blocks.clear();
    m_blockSlots.clear();
    m_blockColumns.clear();
    // The cards and m_blockSlots point into this list, so it must stay unchanged until the next
    // rebuild. The caller may change its own list: QList then detaches that one and leaves this
    // one in place.
    m_slots = slots;
    size_t used = 0;
    for (int i = 0; i < m_slots.size(); ++i) {
        for (const DayLayout::Slot& slot : std::as_const(m_slots).at(i)) {
            const QColor color = EventLook::color(m_model, slot.event);
            // `used` counts the cards handed out so far: with 10 cards kept and 12 events, ten are
            // reused and two are made. The cards are held by pointer, so those already in m_blocks
            // stay put when m_cards grows.
            if (used < m_cards.size())
                m_cards[used]->setEvent(slot.event, color);
            else
                m_cards.push_back(std::make_unique<EventBlock>(m_model, slot.event, color));
            EventBlock* block = m_cards[used++].get();
            const bool repeatGhost = slot.event.eventID == QLatin1String(EventLook::repeatPreviewID);
            block->setGhost(repeatGhost || AppModel::isGhost(slot.event));
            // Ghosts and read-only events cannot be moved or resized.
            block->setArmed(!block->isGhost() && m_model.isWritable(slot.event));
            m_blocks.append(block);
            m_blockSlots.append(&slot);
            m_blockColumns.append(i);
        }
    }
    // A week far busier than the next one should not hold its cards for good.
    if (m_cards.size() > 2 * used + 64)
        m_cards.resize(used);
    // A reused card can have the same look() as before with another title or colour, so comparing
    // looks would miss the change.
    m_repaintAll = true;
    if (!m_nowLine) {
        m_nowLine = new QWidget(this);
        m_nowLine->setObjectName(QStringLiteral("nowLine"));
        // Presses on the line reach the card or the grid under it.
        m_nowLine->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_nowLine->setAutoFillBackground(true);
        ThemeSignal::tint(m_nowLine, QPalette::Window, &Theme::red);
    }
    update();
}

void TimeGridCanvas::relayout(const TimeGridFrame& frame)
{
    // Must be worked out before m_frame is replaced below, as it compares the new frame with the
    // old one. The same goes for the old tinted column.
    const bool alike = !m_repaintAll && drawsAlike(frame) && m_paintedScale == UIType::scale();
    const std::optional<int> tintedBefore = m_frame.selectedColumn;
    m_frame = frame;
    ++m_layoutCount;
    const double colW = frame.colW;
    const double hourH = frame.hourHeight;
    const double gutter = frame.gutter;
    QWidget* viewport = parentWidget();
    const int w = viewport ? viewport->width() : width();
    const QSize before = size();
    // The width follows the viewport and the height follows the hours, so the canvas can be taller
    // than the part in view.
    resize(w, static_cast<int>(std::ceil(frame.gridHeight() + TG::kLineInset)));

    // A click restyles a block or two of thousands: only what changed is painted again.
    QRegion dirty;
    int changed = 0;
    for (int i = 0; i < m_blocks.size(); ++i) {
        const EventBlock::Look was = m_blocks[i]->look();
        place(i);
        // The region takes in the card's old area with its margin as well as the new one, or a
        // moved card would leave its image behind. Past the limit the count goes on but the region
        // stops growing: the 65th changed card already decides for a full repaint.
        if (m_blocks[i]->look() != was && ++changed <= kMostRepaintedBlocks)
            dirty += m_blocks[i]->geometry().united(was.card.adjusted(-1, -1, 1, 1));
    }
    // The old column has to lose its tint and the new one to gain it, so both are painted again.
    if (tintedBefore != frame.selectedColumn) {
        for (const std::optional<int>& column : {tintedBefore, frame.selectedColumn}) {
            if (column)
                dirty += QRectF(gutter + colW * *column, 0, colW, frame.gridHeight()).toAlignedRect();
        }
    }
    placeChips();

    const auto today = frame.todayColumn;
    if (m_nowLine) {
        if (today) {
            const QRectF r = TG::nowLine(*today, frame.nowMinute, colW, gutter, hourH);
            m_nowLine->setGeometry(r.toRect());
            m_nowLine->show();
            m_nowLine->raise();
        } else {
            m_nowLine->hide();
        }
    }
    // A partial repaint is enough only if the frame, the text scale and the size stayed the same
    // and few cards changed. Otherwise the grid lines, labels or texts may have shifted anywhere.
    if (alike && size() == before && changed <= kMostRepaintedBlocks) {
        m_lastRepaint = dirty;
        update(dirty);
    } else {
        m_lastRepaint = rect();
        update();
    }
    m_repaintAll = false;
    m_paintedScale = UIType::scale();
}

bool TimeGridCanvas::drawsAlike(const TimeGridFrame& frame) const
{
    TimeGridFrame untinted = frame;
    // The selected column is made equal before comparing, because relayout() repaints its tint by
    // itself and a mere change of selection should not cost a full repaint.
    untinted.selectedColumn = m_frame.selectedColumn;
    return untinted == m_frame;
}

void TimeGridCanvas::setTimedTasks(const QList<TaskItem>& tasks)
{
    for (BarView* chip : m_chips) {
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    for (const TaskItem& task : tasks) {
        // placeChips() reads the due date of each chip without a check, so tasks with none must be
        // left out here. The chips made stay hidden until the next relayout() places them.
        if (!task.due)
            continue;
        auto* chip = new BarView(m_model, WeekBar{DayItem::fromTask(task)}, false, this);
        m_chips.append(chip);
    }
}

void TimeGridCanvas::placeChips()
{
    const AppCalendar& cal = m_model.calendar();
    const double height = TG::allDayLaneHeight(UIType::scale()) - 3;
    for (BarView* chip : m_chips) {
        const TaskItem& task = *chip->bar().item.task();
        const auto column = std::find_if(
            m_frame.days.begin(), m_frame.days.end(), [&](Instant day) { return cal.isSameDay(day, *task.due); });
        // A chip whose day is not in the frame stays in the list, so a later frame that has the
        // day can show it again.
        if (column == m_frame.days.end()) {
            chip->hide();
            continue;
        }
        // The clock time of the due date, as the current-time line counts it.
        const DateParts due = cal.parts(*task.due);
        const auto i = static_cast<int>(column - m_frame.days.begin());
        // Minutes are counted from midnight: a due time of 13:30 gives 13 * 60 + 30 = 810. The
        // chip leaves 4 free on either side of its column, so a column of 100 holds a chip of 92.
        chip->setGeometry(QRectF(m_frame.gutter + m_frame.colW * i + 4,
                                 TG::taskChipY(due.hour * 60 + due.minute, m_frame.hourHeight, height),
                                 m_frame.colW - 8,
                                 height)
                              .toRect());
        chip->show();
        // Above the blocks, which are made and reused in any order.
        chip->raise();
    }
}

// Brings one card's rectangle and look up to date with its slot, the selection and the pending
// drag. It asks for no repaint: relayout() and placeBlockOf() do that from the card's state before
// and after.
void TimeGridCanvas::place(int index)
{
    EventBlock& block = *m_blocks[index];
    const int column = m_blockColumns[index];
    const QRectF r = TG::blockRect(*m_blockSlots[index], column, m_frame.colW, m_frame.gutter, m_frame.hourHeight);
    const EventInfo& e = block.event();
    // Ghosts leave early, so they never take a drag preview, a selection or a dimmed look.
    if (block.isGhost()) {
        block.setCardGeometry(r.toRect());
        block.setSelected(false);
        block.setOpacity(0.55);
        return;
    }
    const auto preview = m_drag.preview(*m_blockSlots[index], column, r, m_frame);
    // Read before setLifted() overwrites it, as it tells below whether this card has just been put
    // down.
    const bool wasLifted = block.isLifted();
    block.setCardGeometry((preview ? preview->rect : r).toRect());
    block.setPreview(preview ? std::optional<QString>(preview->text) : std::nullopt);
    block.setLifted(preview.has_value());
    const bool selected = EventLook::isSelected(m_model, e);
    block.setSelected(selected);
    if (preview)
        block.setOpacity(0.85);
    else
        block.setOpacity(EventLook::isDimmed(m_model, e) && !selected ? 0.45 : 1.0);
    // m_lift shows a copy, so each new place of the lifted card is handed over again. Only the
    // card that was lifted clears it: otherwise placing the other cards in relayout() would hide
    // the one being dragged.
    if (block.isLifted())
        m_lift->lift(block);
    else if (wasLifted)
        m_lift->lift(std::nullopt);
}

EventBlock* TimeGridCanvas::blockAt(QPointF pos) const
{
    // The lifted block is drawn over every other.
    for (EventBlock* block : m_blocks) {
        if (block->isLifted() && block->geometry().contains(pos.toPoint()))
            return block;
    }
    // Searched backwards because later cards are painted over earlier ones: where two overlap, the
    // one seen on top is found. Ghosts are passed over and leave the pointer to whatever lies
    // under them.
    for (auto it = m_blocks.crbegin(); it != m_blocks.crend(); ++it) {
        if (!(*it)->isGhost() && (*it)->geometry().contains(pos.toPoint()))
            return *it;
    }
    return nullptr;
}

void TimeGridCanvas::placeBlockOf(const QString& eventID)
{
    // Stops at the first card with this id and does nothing if there is none, as can happen when a
    // rebuild has dropped the event during a drag.
    for (int i = 0; i < m_blocks.size(); ++i) {
        if (m_blocks[i]->event().id() != eventID)
            continue;
        const QRect before = m_blocks[i]->geometry();
        place(i);
        update(before.united(m_blocks[i]->geometry()));
        return;
    }
}

void TimeGridCanvas::pressBlock(const EventBlock& block, QMouseEvent* event)
{
    const auto i = m_blocks.indexOf(&block);
    // The handle's drag runs together with the click handling, as the press on any other part does.
    m_blockPress = BlockPress{block.event(),
                              m_blockColumns.value(i),
                              block.isMovable(),
                              event->globalPosition(),
                              block.handleAt(event->position()),
                              false,
                              false};
    // The gesture gets the press's copy, since the card's event goes away if the handling leads to
    // a rebuild().
    EventGestures::eventPressed(m_model, m_blockPress->event, event->modifiers());
}

// Distances are measured from the press, not from the last move, so each call hands m_drag the
// whole change. They use global coordinates, so scrolling the canvas under a still pointer does
// not count as a drag. A press on a card that is not armed takes neither branch.
void TimeGridCanvas::dragBlock(QMouseEvent* event)
{
    BlockPress& press = *m_blockPress;
    const bool fine = event->modifiers() & Qt::ShiftModifier;
    if (press.edge && press.armed) {
        const double dy = event->globalPosition().y() - press.global.y();
        // Once begun, a resize goes on even if the pointer returns to where it started, which lets
        // the user drag an edge back. Moves below keep to the same rule.
        if (!press.resizing && std::abs(dy) >= EventBlock::kResizeStart)
            press.resizing = true;
        if (press.resizing) {
            m_drag.resized(press.event, *press.edge, dy, fine);
            placeBlockOf(press.event.id());
        }
    } else if (press.armed) {
        const QPointF moved = event->globalPosition() - press.global;
        // The straight distance counts: (2, 3) is about 3.6 and still a click, (3, 3) is about 4.2
        // and starts the move.
        if (!press.moving && std::hypot(moved.x(), moved.y()) >= EventBlock::kMoveStart)
            press.moving = true;
        if (press.moving) {
            m_drag.moved(press.event, moved, fine);
            placeBlockOf(press.event.id());
        }
    }
    updateCursor(event->position());
}

void TimeGridCanvas::releaseBlock(QMouseEvent* event)
{
    // The press is taken out first, so updateCursor() sees no press and looks at the card under
    // the pointer again.
    const BlockPress press = *m_blockPress;
    m_blockPress.reset();
    const bool fine = event->modifiers() & Qt::ShiftModifier;
    // A resize skips eventReleased(), so letting go of a handle is not handled as a click on the
    // card.
    if (press.resizing) {
        updateCursor(event->position());
        m_drag.finish(press.event, m_frame, press.column, fine, false);
    } else {
        const QPointF moved = event->globalPosition() - press.global;
        EventGestures::eventReleased(m_model, press.event, event->modifiers(), moved);
        if (!press.moving)
            return;
        // The release can come at a point that no move event reported, so the final distance is
        // set before finishing.
        m_drag.moved(press.event, moved, fine);
        m_drag.finish(press.event, m_frame, press.column, fine, event->modifiers() & Qt::AltModifier);
    }
    // The model may have rebuilt nothing yet (a drop that changed nothing, the span question): the block goes
    // back to its slot.
    placeBlockOf(press.event.id());
}

void TimeGridCanvas::updateCursor(QPointF pos)
{
    // The resize cursor belongs to the handles alone; it goes when the pointer leaves them or the blocks.
    const EventBlock* block = m_blockPress ? nullptr : blockAt(pos);
    if ((m_blockPress && m_blockPress->resizing) || (block && block->handleAt(pos)))
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}

void TimeGridCanvas::setNewRange(const std::optional<NewRange>& range)
{
    // Pointer moves that leave the range as it was cost no repaint.
    if (m_newRange == range)
        return;
    m_newRange = range;
    update();
}

// Puts the first movable card with this title into a dragged state without a pointer. No press is
// recorded and the drag is not finished, so the card stays lifted at its preview. With an edge,
// only the vertical part of `by` counts.
bool TimeGridCanvas::presetDrag(const QString& title, std::optional<TimeGridDrag::Edge> edge, QPointF by)
{
    for (const EventBlock* block : m_blocks) {
        const EventInfo event = block->event();
        if (event.title != title || !block->isMovable())
            continue;
        if (edge)
            m_drag.resized(event, *edge, by.y(), false);
        else
            m_drag.moved(event, by, false);
        placeBlockOf(event.id());
        return true;
    }
    return false;
}

void TimeGridCanvas::paintNewRange(QPainter& p) const
{
    if (!m_newRange)
        return;
    const QColor accent = Theme::current().accent;
    const QRectF box =
        TG::newRangeRect(m_newRange->minutes, m_newRange->column, m_frame.colW, m_frame.gutter, m_frame.hourHeight);
    p.fillRect(box, Theme::withOpacity(accent, 0.18));
    p.fillRect(QRectF(box.left(), box.top(), 3, box.height()), accent);
    QFont font = QApplication::font();
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    p.setPen(accent);
    // The text starts 6 from the left, which leaves it clear of the strip of 3.
    p.drawText(box.adjusted(6, 3, -6, 0),
               Qt::AlignLeft | Qt::AlignTop,
               TG::newRangeText(m_newRange->minutes, AppLocale::rangeDash()));
}

// Painted from back to front: hour lines, column tints, the range being dragged out, then the
// cards. The chips, the current-time line and the lifted card are child widgets and come above all
// of these.
void TimeGridCanvas::paintEvent(QPaintEvent* event)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    const double hourH = m_frame.hourHeight;
    const double gutter = m_frame.gutter;
    const double colW = m_frame.colW;
    const double gridH = m_frame.gridHeight();
    const QList<Instant>& days = m_frame.days;
    const bool zone = m_frame.hasSecondZone;

    // Hour rows: labels on their hour lines.
    const QFont font = UIType::note();
    p.setFont(font);
    for (int h = 0; h < 24; ++h) {
        const double top = h * hourH;
        // Midnight gets its line but no label. With a second zone its labels come first, and the
        // main ones move right by that column's width.
        if (h > 0) {
            double x = 0;
            if (zone) {
                p.setPen(theme.tertiary);
                p.drawText(
                    QRectF(x, top, TG::kZoneW - 4, hourH), Qt::AlignRight | Qt::AlignTop, m_frame.zoneHours.value(h));
                x += TG::kZoneW;
            }
            p.setPen(theme.secondary);
            p.drawText(
                QRectF(x, top, 48, hourH), Qt::AlignRight | Qt::AlignTop, QString::number(h) + QStringLiteral(":00"));
        }
        p.fillRect(QRectF(gutter, top + TG::kLineInset, width() - gutter, 1),
                   Theme::withOpacity(theme.secondary, 0.18));
    }
    // Day separators, then the day columns' tints.
    for (int i = 0; i < days.size(); ++i) {
        p.fillRect(QRectF(gutter + colW * i, 0, 1, gridH), Theme::withOpacity(theme.secondary, 0.12));
        if (m_frame.selectedColumn == i)
            p.fillRect(QRectF(gutter + colW * i, 0, colW, gridH), Theme::withOpacity(theme.primary, 0.05));
    }
    paintNewRange(p);
    // The blocks over the grid, each where the repaint reaches; the lifted one draws itself.
    const QRegion& dirty = event->region();
    const EventBlock::Fonts fonts = EventBlock::Fonts::current();
    for (const EventBlock* block : m_blocks) {
        // Tested against the region itself, not its bounding box: when two cards far apart change,
        // those between them are not drawn again.
        if (!block->isLifted() && dirty.intersects(block->geometry()))
            block->paint(p, fonts);
    }
}

bool TimeGridCanvas::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const EventBlock* block = blockAt(help->pos())) {
        // Given the card's area, Qt hides the tip once the pointer leaves the card.
        QToolTip::showText(help->globalPos(), block->helpText(), this, block->geometry());
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

void TimeGridCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const EventBlock* block = blockAt(event->position())) {
        pressBlock(*block, event);
        return;
    }
    const auto col = m_frame.columnAt(event->position().x());
    if (!col)
        return;
    m_pressColumn = *col;
    m_press.begin(m_model, m_frame.days[*col], event->position());
}

void TimeGridCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (m_blockPress) {
        dragBlock(event);
        return;
    }
    updateCursor(event->position());
    // Past the day gesture's threshold the press drags out a new event in the column it began in.
    const auto from = m_press.start();
    if (m_press.move(m_model, event->position()) && from)
        setNewRange(NewRange{m_pressColumn, TG::dragCreateRange(from->y(), event->position().y(), m_frame.hourHeight)});
}

void TimeGridCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // While a card is pressed, releasing another button does not end its drag.
    if (m_blockPress) {
        if (event->button() == Qt::LeftButton)
            releaseBlock(event);
        return;
    }
    const auto day = m_press.day();
    const bool dragged = m_press.end(m_model, event->position(), true);
    // Copied before the next line clears it and takes the drawn range off the grid.
    const auto range = m_newRange;
    setNewRange(std::nullopt);
    // A range that begins and ends at the same minute makes no event.
    if (dragged && range && day && range->minutes.from != range->minutes.to)
        m_model.beginNew(*day, range->minutes.from, range->minutes.to);
}

void TimeGridCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const EventBlock* block = blockAt(event->position())) {
        // Qt sends press, release, double click, release. With no press left, the last release is
        // not taken for the end of a click on the card.
        m_blockPress.reset();
        EventGestures::eventDoubleClicked(m_model, block->event());
        return;
    }
    const auto col = m_frame.columnAt(event->position().x());
    if (!col)
        return;
    const int minute = TG::doubleClickMinute(event->position().y(), m_frame.hourHeight);
    const Instant day = m_frame.days[*col];
    // The minute is added to the column's day through the calendar: 570 gives a start 9 hours 30
    // minutes after it.
    const Instant at = m_model.calendar().add(CalUnit::Minute, minute, day);
    m_model.beginNew(at, false);
    Q_EMIT newEventRequested(at, false);
}

void TimeGridCanvas::leaveEvent(QEvent* event)
{
    // During a resize the pointer may leave the canvas and still be dragging the edge, so the
    // cursor stays.
    if (!m_blockPress || !m_blockPress->resizing)
        unsetCursor();
    QWidget::leaveEvent(event);
}

void TimeGridCanvas::contextMenuEvent(QContextMenuEvent* event)
{
    const EventBlock* block = blockAt(event->pos());
    if (!block) {
        // An ignored event goes on to the parent widget, which can offer a menu of its own.
        event->ignore();
        return;
    }
    // A copy: the menu may rebuild the grid while it is open.
    const EventInfo shown = block->event();
    EventGestures::eventContextMenu(m_model, shown, this, event->globalPos());
}
