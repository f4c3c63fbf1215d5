/*
 * Builds the row's bars and toggles as child widgets, paints the label and day tint behind them,
 * and turns pointer input on the cells into day presses, range drags and new all-day events.
 * rebuild() computes the row for a new set of bars and ends in relayout(), which can also run
 * alone when just the frame changes. The painting and the hit tests read the frame that relayout()
 * stored last, so what is drawn and what is found under the pointer agree.
 */
#include "views/timegrid/widgets/AllDayRowView.h"

#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/widgets/BarView.h"
#include "views/widgets/EventDayDrag.h"
#include "views/widgets/EventGestures.h"
#include "views/widgets/LinkButton.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>

namespace TG = TimeGridGeometry;

AllDayRowView::AllDayRowView(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The day is looked up when the drag asks for it, so a relayout() in the middle of a drag is
    // taken into account.
    m_drag = new EventDayDrag(
        m_model, [this](QPointF global) { return dayAtGlobal(global); }, this);
}

std::optional<Instant> AllDayRowView::dayAtGlobal(QPointF global) const
{
    const auto col = m_frame.allDayColumnAt(mapFromGlobal(global).x());
    if (!col)
        return std::nullopt;
    return m_frame.days[*col];
}

QSize AllDayRowView::sizeHint() const
{
    // Rounded up like the fixed height in rebuild(), so a fractional lane height does not cut the
    // row's last pixels.
    return QSize(200, static_cast<int>(std::ceil(m_row.height)));
}

void AllDayRowView::rebuild(const QList<WeekBar>& bars, bool expanded, const TimeGridFrame& frame)
{
    // Hidden at once: the old bars and toggles live until the event loop turns, and a capture may draw before
    // that.
    for (BarView* b : m_barViews) {
        b->hide();
        b->deleteLater();
    }
    m_barViews.clear();
    for (QPushButton* t : m_toggles) {
        t->hide();
        t->deleteLater();
    }
    m_toggles.clear();

    const int dayCount = static_cast<int>(frame.days.size());
    // Computed before the loops: it decides which lanes get a view and which toggles exist.
    m_row = TG::allDayRow(bars, dayCount, frame.colW, expanded, UIType::scale());
    for (const WeekBar& bar : bars) {
        // Lanes count from 0: with 3 shown lanes, bars in lanes 0 to 2 get a view and a bar in
        // lane 3 gets none.
        if (bar.lane >= m_row.shownLanes)
            continue;
        auto* view = new BarView(m_model, bar, false, this);
        m_drag->watch(view);
        // A task's chip drags to another day through the same columns.
        view->setDayAt([this](QPointF global) { return dayAtGlobal(global); });
        // Qt leaves a child hidden when it is added to a parent already on screen, so it has to be
        // shown here.
        view->show();
        m_barViews.append(view);
    }
    for (const TG::AllDayToggle& t : m_row.toggles) {
        QPushButton* button = LinkButton::make(t.label, this);
        button->setToolTip(t.help);
        // The click is just passed on: the row looks the same until rebuild() is called with the
        // other `expanded`.
        connect(button, &QPushButton::clicked, this, &AllDayRowView::expandToggled);
        button->show();
        m_toggles.append(button);
    }
    setFixedHeight(static_cast<int>(std::ceil(m_row.height)));
    relayout(frame);
}

void AllDayRowView::relayout(const TimeGridFrame& frame)
{
    m_frame = frame;
    const double colW = frame.colW;
    const double left = frame.gutter;
    for (BarView* view : m_barViews) {
        // The bar's rectangle is counted from the first day column, so it is shifted right by the
        // gutter.
        const QRectF r = TG::allDayBarRect(view->bar(), colW, m_row.laneHeight).translated(left, 0);
        view->setGeometry(r.toRect());
    }
    for (int i = 0; i < m_toggles.size() && i < m_row.toggles.size(); ++i) {
        const TG::AllDayToggle& t = m_row.toggles[i];
        QPushButton* b = m_toggles[i];
        b->adjustSize();
        // Just under the last shown lane: lanes of 20 with 3 shown give y = 20 * 3 + 3 = 63.
        b->move(static_cast<int>(left + colW * t.column + 2),
                static_cast<int>(m_row.laneHeight * m_row.shownLanes + 3));
    }
    update();
}

void AllDayRowView::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    if (const std::optional<int> i = m_frame.selectedColumn) {
        p.fillRect(QRectF(m_frame.gutter + m_frame.colW * *i, 0, m_frame.colW, height()),
                   Theme::withOpacity(theme.primary, 0.05));
    }
    p.setFont(UIType::note());
    p.setPen(theme.secondary);
    p.drawText(
        QRectF(0, 4, m_frame.gutter - 8, height() - 4), Qt::AlignRight | Qt::AlignTop, L(QStringLiteral("終日")));
}

void AllDayRowView::mousePressEvent(QMouseEvent* event)
{
    const auto col = m_frame.allDayColumnAt(event->position().x());
    if (event->button() != Qt::LeftButton || !col)
        return;
    m_press.begin(m_model, m_frame.days[*col], event->position());
}

void AllDayRowView::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging out a range of days records them for a new all-day event across them.
    const auto from = m_press.day();
    const auto col = m_frame.allDayColumnAt(event->position().x());
    // A drag to the left passes the later day first, since the pressed day is the first argument
    // whatever the direction.
    if (m_press.move(m_model, event->position()) && from && col)
        m_model.dragDays(*from, m_frame.days[*col]);
}

void AllDayRowView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_press.end(m_model, event->position(), false))
        m_model.finishDragDays();
}

bool AllDayRowView::event(QEvent* event)
{
    // Handled here and not passed on, because QWidget's own double-click handler would call
    // mousePressEvent() and begin another day press.
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (const auto col = m_frame.allDayColumnAt(me->position().x())) {
            // The model has its new event before the signal goes out, so a receiver can rely on
            // it.
            m_model.beginNew(m_frame.days[*col], true);
            Q_EMIT newEventRequested(m_frame.days[*col], true);
        }
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (m_frame.allDayColumnAt(help->pos().x())) {
            QToolTip::showText(
                help->globalPos(),
                L(QStringLiteral("ダブルクリックで終日の予定を追加。横にドラッグで何日かにまたがる予定")),
                this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}
