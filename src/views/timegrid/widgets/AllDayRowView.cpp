#include "views/timegrid/widgets/AllDayRowView.h"

#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/timegrid/widgets/TimeGridView.h"
#include "views/widgets/BarView.h"
#include "views/widgets/EventGestures.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>

namespace TG = TimeGridGeometry;

AllDayRowView::AllDayRowView(TimeGridView& grid, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize AllDayRowView::sizeHint() const
{
    return QSize(200, static_cast<int>(std::ceil(m_row.height)));
}

void AllDayRowView::rebuild()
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

    const QList<WeekBar>& bars = m_grid.bars();
    const int dayCount = static_cast<int>(m_grid.days().size());
    m_row = TG::allDayRow(bars, dayCount, m_grid.colW(), m_grid.allDayExpanded(), UIType::scale());
    for (const WeekBar& bar : bars) {
        if (bar.lane >= m_row.shownLanes)
            continue;
        auto* view = new BarView(m_grid.model(), bar, false, this);
        view->show();
        m_barViews.append(view);
    }
    for (const TG::AllDayToggle& t : m_row.toggles) {
        auto* button = new QPushButton(t.label, this);
        button->setFlat(true);
        button->setFont(UIType::note());
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0 6px; color: %1; }")
                                  .arg(Theme::current().accent.name()));
        button->setToolTip(t.help);
        button->setProperty("column", t.column);
        connect(button, &QPushButton::clicked, this, [this] { m_grid.setAllDayExpanded(!m_grid.allDayExpanded()); });
        button->show();
        m_toggles.append(button);
    }
    setFixedHeight(static_cast<int>(std::ceil(m_row.height)));
    relayout();
}

void AllDayRowView::relayout()
{
    const double colW = m_grid.colW();
    const double left = m_grid.gutter();
    for (BarView* view : m_barViews) {
        const QRectF r = TG::allDayBarRect(view->bar(), colW, m_row.laneHeight).translated(left, 0);
        view->setGeometry(r.toRect());
    }
    for (int i = 0; i < m_toggles.size() && i < m_row.toggles.size(); ++i) {
        const TG::AllDayToggle& t = m_row.toggles[i];
        QPushButton* b = m_toggles[i];
        b->adjustSize();
        b->move(static_cast<int>(left + colW * t.column + 2),
                static_cast<int>(m_row.laneHeight * m_row.shownLanes + 3));
    }
    update();
}

std::optional<int> AllDayRowView::columnAt(double x) const
{
    const int n = static_cast<int>(m_grid.days().size());
    if (n == 0 || x < m_grid.gutter())
        return std::nullopt;
    return TG::allDayColumnAt(x - m_grid.gutter(), m_grid.colW(), n);
}

void AllDayRowView::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    const double colW = m_grid.colW();
    const QList<Instant> days = m_grid.days();
    for (int i = 0; i < days.size(); ++i)
        p.fillRect(QRectF(m_grid.gutter() + colW * i, 0, colW, height()), m_grid.dayTint(days[i]));
    p.setFont(UIType::note());
    p.setPen(theme.secondary);
    p.drawText(
        QRectF(0, 4, m_grid.gutter() - 8, height() - 4), Qt::AlignRight | Qt::AlignTop, L(QStringLiteral("終日")));
}

void AllDayRowView::mousePressEvent(QMouseEvent* event)
{
    const auto col = columnAt(event->position().x());
    if (event->button() != Qt::LeftButton || !col)
        return;
    m_press.begin(m_grid.model(), m_grid.days()[*col], event->position());
}

void AllDayRowView::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging out a range of days for a new all-day event joins with the model's new-event operations.
    m_press.move(m_grid.model(), event->position());
}

void AllDayRowView::mouseReleaseEvent(QMouseEvent* event)
{
    m_press.end(m_grid.model(), event->position(), false);
}

bool AllDayRowView::event(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (const auto col = columnAt(me->position().x()))
            Q_EMIT m_grid.newEventRequested(m_grid.days()[*col], true);
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (columnAt(help->pos().x())) {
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
