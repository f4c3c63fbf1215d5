#include "views/timegrid/widgets/TimeGridCanvas.h"

#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/timegrid/TimeGridGeometry.h"
#include "views/timegrid/widgets/EventBlock.h"
#include "views/widgets/EventGestures.h"
#include "views/widgets/EventLook.h"

#include <QMouseEvent>
#include <QPainter>

namespace TG = TimeGridGeometry;

TimeGridCanvas::TimeGridCanvas(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model)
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
            block->setGhost(repeatGhost);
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
    }
    QPalette pal = m_nowLine->palette();
    pal.setColor(QPalette::Window, Theme::current().red);
    m_nowLine->setPalette(pal);
}

void TimeGridCanvas::relayout(const TimeGridFrame& frame)
{
    m_frame = frame;
    ++m_layoutCount;
    const AppModel& model = m_model;
    const double colW = frame.colW;
    const double hourH = frame.hourHeight;
    const double gutter = frame.gutter;
    QWidget* viewport = parentWidget();
    const int w = viewport ? viewport->width() : width();
    resize(w, static_cast<int>(std::ceil(frame.gridHeight() + TG::kLineInset)));

    for (int i = 0; i < m_blocks.size(); ++i) {
        EventBlock* block = m_blocks[i];
        const QRectF r = TG::blockRect(m_blockSlots[i], m_blockColumns[i], colW, gutter, hourH);
        block->setCardGeometry(r.toRect());
        const EventInfo& e = block->event();
        if (e.eventID == QLatin1String(EventLook::repeatPreviewID)) {
            block->setSelected(false);
            block->setOpacity(0.55);
            continue;
        }
        const bool selected = EventLook::isSelected(model, e);
        block->setSelected(selected);
        block->setOpacity(EventLook::isDimmed(model, e) && !selected ? 0.45 : 1.0);
        block->update();
    }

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
}

void TimeGridCanvas::mousePressEvent(QMouseEvent* event)
{
    const auto col = m_frame.columnAt(event->position().x());
    if (event->button() != Qt::LeftButton || !col)
        return;
    m_press.begin(m_model, m_frame.days[*col], event->position());
}

void TimeGridCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging out a new event on empty grid joins with the grid's drag gestures.
    m_press.move(m_model, event->position());
}

void TimeGridCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    m_press.end(m_model, event->position(), true);
}

void TimeGridCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    const auto col = m_frame.columnAt(event->position().x());
    if (event->button() != Qt::LeftButton || !col)
        return;
    const int minute = TG::doubleClickMinute(event->position().y(), m_frame.hourHeight);
    const Instant day = m_frame.days[*col];
    Q_EMIT newEventRequested(m_model.calendar().add(CalUnit::Minute, minute, day), false);
}
