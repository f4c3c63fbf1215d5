#include "views/timegrid/widgets/TimeGridCanvas.h"

#include "core/AppLocale.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/timegrid/TimeGridGeometry.h"
#include "views/timegrid/widgets/EventBlock.h"
#include "views/widgets/BarView.h"
#include "views/widgets/EventGestures.h"
#include "views/widgets/EventLook.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace TG = TimeGridGeometry;

TimeGridCanvas::TimeGridCanvas(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model), m_drag(model)
{
    setObjectName(QStringLiteral("timegridCanvas"));
}

void TimeGridCanvas::rebuild(const QList<QList<DayLayout::Slot>>& slots)
{
    // Blocks are kept and given their new events: making and destroying widgets costs far more than placing
    // them. A block under a press keeps its event until the button goes up, so it is not reused.
    QList<EventBlock*> spare;
    for (EventBlock* b : m_blocks) {
        if (b->isPressed()) {
            // Hidden at once: it lives until the event loop turns, and a capture may draw before that.
            b->hide();
            b->deleteLater();
        } else {
            spare.append(b);
        }
    }
    m_blocks.clear();
    m_blockSlots.clear();
    m_blockColumns.clear();
    AppModel& model = m_model;
    qsizetype used = 0;
    for (int i = 0; i < slots.size(); ++i) {
        for (const DayLayout::Slot& slot : slots[i]) {
            const QColor color = EventLook::color(model, slot.event);
            EventBlock* block = used < spare.size() ? spare.at(used) : new EventBlock(model, slot.event, color, this);
            if (used < spare.size())
                block->setEvent(slot.event, color);
            ++used;
            const bool repeatGhost = slot.event.eventID == QLatin1String(EventLook::repeatPreviewID);
            block->setGhost(repeatGhost || AppModel::isGhost(slot.event));
            arm(block);
            block->show();
            m_blocks.append(block);
            m_blockSlots.append(slot);
            m_blockColumns.append(i);
        }
    }
    for (qsizetype i = used; i < spare.size(); ++i) {
        spare.at(i)->hide();
        spare.at(i)->deleteLater();
    }
    if (!m_nowLine) {
        m_nowLine = new QWidget(this);
        m_nowLine->setObjectName(QStringLiteral("nowLine"));
        m_nowLine->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_nowLine->setAutoFillBackground(true);
        ThemeSignal::tint(m_nowLine, QPalette::Window, &Theme::red);
    }
}

void TimeGridCanvas::relayout(const TimeGridFrame& frame)
{
    m_frame = frame;
    ++m_layoutCount;
    const double colW = frame.colW;
    const double hourH = frame.hourHeight;
    const double gutter = frame.gutter;
    QWidget* viewport = parentWidget();
    const int w = viewport ? viewport->width() : width();
    resize(w, static_cast<int>(std::ceil(frame.gridHeight() + TG::kLineInset)));

    for (int i = 0; i < m_blocks.size(); ++i)
        place(i);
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
    update();
}

void TimeGridCanvas::setTimedTasks(const QList<TaskItem>& tasks)
{
    for (BarView* chip : m_chips) {
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    for (const TaskItem& task : tasks) {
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
        if (column == m_frame.days.end()) {
            chip->hide();
            continue;
        }
        // The clock time of the due date, as the current-time line counts it.
        const DateParts due = cal.parts(*task.due);
        const auto i = static_cast<int>(column - m_frame.days.begin());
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

void TimeGridCanvas::place(int index)
{
    EventBlock* block = m_blocks[index];
    const int column = m_blockColumns[index];
    const QRectF r = TG::blockRect(m_blockSlots[index], column, m_frame.colW, m_frame.gutter, m_frame.hourHeight);
    const EventInfo& e = block->event();
    if (e.eventID == QLatin1String(EventLook::repeatPreviewID) || AppModel::isGhost(e)) {
        block->setCardGeometry(r.toRect());
        block->setSelected(false);
        block->setOpacity(0.55);
        return;
    }
    const auto preview = m_drag.preview(m_blockSlots[index], column, r, m_frame);
    block->setCardGeometry((preview ? preview->rect : r).toRect());
    block->setPreview(preview ? std::optional<QString>(preview->text) : std::nullopt);
    block->setLifted(preview.has_value());
    const bool selected = EventLook::isSelected(m_model, e);
    block->setSelected(selected);
    if (preview)
        block->setOpacity(0.85);
    else
        block->setOpacity(EventLook::isDimmed(m_model, e) && !selected ? 0.45 : 1.0);
    block->update();
}

void TimeGridCanvas::arm(EventBlock* block)
{
    if (!m_model.isWritable(block->event()) || AppModel::isGhost(block->event()) ||
        block->event().eventID == QLatin1String(EventLook::repeatPreviewID)) {
        block->setMoveAction({});
        block->setResizeAction({});
        return;
    }
    block->setMoveAction([this, block](const EventBlock::MoveChange& c) {
        blockMoved(block,
                   c.moved,
                   c.modifiers & Qt::ShiftModifier,
                   c.kind == EventBlock::MoveChange::Kind::Ended,
                   c.modifiers);
    });
    block->setResizeAction([this, block](const EventBlock::ResizeChange& c) {
        blockResized(
            block, static_cast<int>(c.edge), c.dy, c.kind == EventBlock::ResizeChange::Kind::Ended, c.modifiers);
    });
}

void TimeGridCanvas::blockMoved(
    EventBlock* block, const QPointF& by, bool fine, bool ended, Qt::KeyboardModifiers modifiers)
{
    const qsizetype i = m_blocks.indexOf(block);
    if (i < 0)
        return;
    const EventInfo event = block->event();
    if (!ended) {
        m_drag.moved(event, by, fine);
        place(static_cast<int>(i));
        return;
    }
    m_drag.moved(event, by, fine);
    m_drag.finish(event, m_frame, m_blockColumns[i], fine, modifiers & Qt::AltModifier);
    place(static_cast<int>(i));
}

void TimeGridCanvas::blockResized(EventBlock* block, int edge, double dy, bool ended, Qt::KeyboardModifiers modifiers)
{
    const qsizetype i = m_blocks.indexOf(block);
    if (i < 0)
        return;
    const EventInfo event = block->event();
    const bool fine = modifiers & Qt::ShiftModifier;
    if (!ended) {
        m_drag.resized(event,
                       static_cast<EventBlock::Edge>(edge) == EventBlock::Edge::Top ? TimeGridDrag::Edge::Top
                                                                                    : TimeGridDrag::Edge::Bottom,
                       dy,
                       fine);
    } else {
        m_drag.finish(event, m_frame, m_blockColumns[i], fine, false);
    }
    place(static_cast<int>(i));
}

void TimeGridCanvas::setNewRange(const std::optional<NewRange>& range)
{
    if (m_newRange == range)
        return;
    m_newRange = range;
    update();
}

bool TimeGridCanvas::presetDrag(const QString& title, std::optional<TimeGridDrag::Edge> edge, QPointF by)
{
    for (int i = 0; i < m_blocks.size(); ++i) {
        const EventInfo event = m_blocks[i]->event();
        if (event.title != title || !m_model.isWritable(event) || AppModel::isGhost(event))
            continue;
        if (edge)
            m_drag.resized(event, *edge, by.y(), false);
        else
            m_drag.moved(event, by, false);
        place(i);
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
    p.drawText(box.adjusted(6, 3, -6, 0),
               Qt::AlignLeft | Qt::AlignTop,
               TG::newRangeText(m_newRange->minutes, AppLocale::rangeDash()));
}

void TimeGridCanvas::paintEvent(QPaintEvent*)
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
}

void TimeGridCanvas::mousePressEvent(QMouseEvent* event)
{
    const auto col = m_frame.columnAt(event->position().x());
    if (event->button() != Qt::LeftButton || !col)
        return;
    m_pressColumn = *col;
    m_press.begin(m_model, m_frame.days[*col], event->position());
}

void TimeGridCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // Past the day gesture's threshold the press drags out a new event in the column it began in.
    const auto from = m_press.start();
    if (m_press.move(m_model, event->position()) && from)
        setNewRange(NewRange{m_pressColumn, TG::dragCreateRange(from->y(), event->position().y(), m_frame.hourHeight)});
}

void TimeGridCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const auto day = m_press.day();
    const bool dragged = m_press.end(m_model, event->position(), true);
    const auto range = m_newRange;
    setNewRange(std::nullopt);
    if (dragged && range && day && range->minutes.from != range->minutes.to)
        m_model.beginNew(*day, range->minutes.from, range->minutes.to);
}

void TimeGridCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    const auto col = m_frame.columnAt(event->position().x());
    if (event->button() != Qt::LeftButton || !col)
        return;
    const int minute = TG::doubleClickMinute(event->position().y(), m_frame.hourHeight);
    const Instant day = m_frame.days[*col];
    const Instant at = m_model.calendar().add(CalUnit::Minute, minute, day);
    m_model.beginNew(at, false);
    Q_EMIT newEventRequested(at, false);
}
