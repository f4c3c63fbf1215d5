/*
 * Lays out and paints one week of the grid and handles the pointer on its day cells. New content
 * replaces the child widgets: bars in the visible lanes first, then for each column the timed rows
 * that fit and a cell record with the rectangles of the day number and the overflow text. Painting
 * and hit testing both read those records, so what is drawn and what reacts stay the same area. A
 * press remembers what it hit and in which column, and the release acts on that: it ends a day
 * press, opens a day or expands it.
 */
#include "views/month/widgets/MonthWeekRow.h"

#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/WeekLanes.h"
#include "views/month/widgets/MonthTimedRow.h"
#include "views/month/widgets/MonthView.h"
#include "views/widgets/BarView.h"
#include "views/widgets/EventDayDrag.h"
#include "views/widgets/EventGestures.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>

namespace ML = MonthLayout;

namespace {

constexpr double kInset = 4;
constexpr double kTextInset = 6;
// Applied to the painted cell and handed to its timed rows, so both fade alike.
constexpr double kOutOfPeriodOpacity = 0.7;
constexpr double kSelectedTint = 0.08;
constexpr double kSelectedTodayTint = 0.16;

} // namespace

MonthWeekRow::MonthWeekRow(MonthView& view, QWidget* parent) : QWidget(parent), m_view(view) {}

void MonthWeekRow::clearChildren()
{
    // Hidden at once: the old views live until the event loop turns, and a capture may draw before that.
    for (BarView* b : m_barViews) {
        b->hide();
        b->deleteLater();
    }
    m_barViews.clear();
    for (MonthTimedRow* r : m_timedRows) {
        r->hide();
        r->deleteLater();
    }
    m_timedRows.clear();
}

void MonthWeekRow::setContent(const Content& content)
{
    m_content = content;
    clearChildren();
    m_cells.clear();
    // Needed before the loops below: it decides which bars get a view, and layoutCell uses it to
    // count the hidden ones.
    m_visibleLanes = ML::visibleLanes(m_view.fit(), WeekLanes::laneCount(m_content.bars));
    for (const WeekBar& bar : m_content.bars) {
        // A bar in a deeper lane gets no view here; in each column it covers, it counts towards
        // the overflow instead.
        if (bar.lane >= m_visibleLanes)
            continue;
        auto* view = new BarView(m_view.model(), bar, true, this);
        view->setGeometry(ML::barRect(bar, m_view.colW(), m_view.headerH(), m_view.laneH()).toRect());
        m_view.eventDrag().watch(view);
        view->setDayAt([view = &m_view](QPointF global) { return view->dayAtGlobal(global); });
        view->show();
        m_barViews.append(view);
    }
    for (int col = 0; col < m_content.days.size(); ++col)
        layoutCell(col);
    update();
}

void MonthWeekRow::layoutCell(int col)
{
    AppModel& model = m_view.model();
    const double colW = m_view.colW();
    const double headerH = m_view.headerH();
    const double laneH = m_view.laneH();
    const double x = colW * col;
    Cell c;
    c.day = m_content.days[col];
    c.inPeriod = model.isInGridPeriod(c.day);
    c.today = model.calendar().isSameDay(c.day, model.clock()());
    const ML::ColumnLanes lanes = ML::columnLanes(m_content.bars, col, m_visibleLanes);
    c.lanes = lanes.lanes;
    // The timed lists may be fewer than the days; a column without one is treated as having no
    // timed events.
    const QList<EventInfo> timed = col < m_content.timed.size() ? m_content.timed[col] : QList<EventInfo>();
    c.fit = ML::cellFit(m_view.fit(), c.lanes, static_cast<int>(lanes.hidden.size()), static_cast<int>(timed.size()));

    c.dayNumberText = ML::dayNumber(c.day, model.calendar());
    // Measured in the same font that paintCell uses, as the bold number of today may be wider.
    const QFontMetricsF numbers(c.today ? UIType::bodyBold() : UIType::body());
    const double numberH = std::max(m_view.quarter() ? 18.0 : 22.0, numbers.height());
    // At least 24 wide: text 10 wide gives 22 and is raised to 24, while text 14 wide gives 14 +
    // 12 = 26.
    const double numberW = std::max(24.0, numbers.horizontalAdvance(c.dayNumberText) + 2 * kTextInset);
    // Centred in the header below the inset. With a header of 30 and a number 22 high, the top is
    // 4 + (30 − 4 − 22) / 2 = 6.
    c.dayNumber = QRectF(x + kInset, kInset + (headerH - kInset - numberH) / 2, numberW, numberH);

    const double rowH = MonthTimedRow::rowHeight();
    const double opacity = c.inPeriod ? 1 : kOutOfPeriodOpacity;
    for (int i = 0; i < c.fit.shown; ++i) {
        auto* row = new MonthTimedRow(model, timed[i], &m_view.eventDrag(), opacity, this);
        const double top = ML::lineTop(headerH, laneH, c.lanes + i) + (laneH - rowH) / 2;
        row->setGeometry(QRectF(x + kInset, top, colW - 2 * kInset, rowH).toRect());
        row->show();
        m_timedRows.append(row);
    }
    // Without overflow the rectangle stays unset, which both the painting and the hit test take as
    // no overflow text.
    if (c.fit.overflow >= 1) {
        const double w = QFontMetricsF(UIType::note()).horizontalAdvance(c.fit.overflowText) + 2 * kTextInset;
        // In the header the text follows the day number. Otherwise it takes the line after the
        // last shown row and is limited to the cell's width, where painting elides it.
        if (c.fit.overflowInHeader) {
            c.overflow = QRectF(c.dayNumber.right(), c.dayNumber.top(), w, c.dayNumber.height());
        } else {
            c.overflow = QRectF(
                x + kInset, ML::lineTop(headerH, laneH, c.lanes + c.fit.shown), std::min(w, colW - 2 * kInset), laneH);
        }
    }
    m_cells.append(c);
}

void MonthWeekRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int col = 0; col < m_cells.size(); ++col)
        paintCell(p, col);
    // Drawn after all cells, so no tint covers a grid line or month border.
    paintEdges(p);
}

void MonthWeekRow::paintCell(QPainter& p, int col) const
{
    const Theme& theme = Theme::current();
    AppModel& model = m_view.model();
    const Cell& c = m_cells[col];
    const double colW = m_view.colW();
    // Saved and restored so that the fading of one cell doesn't carry over to the next or to the
    // edges.
    p.save();
    p.setOpacity(c.inPeriod ? 1 : kOutOfPeriodOpacity);
    const bool selected = model.selectedDay() == c.day;
    const QRectF cell(colW * col, 0, colW, height());
    // Today and selection share one fill: a selected today gets the stronger accent tint, not two
    // tints on top of each other.
    if (c.today)
        p.fillRect(cell, Theme::withOpacity(theme.accent, selected ? kSelectedTodayTint : AppModel::todayTintOpacity));
    else if (selected)
        p.fillRect(cell, Theme::withOpacity(theme.primary, kSelectedTint));

    if (c.today) {
        QPainterPath capsule;
        const double r = c.dayNumber.height() / 2;
        capsule.addRoundedRect(c.dayNumber, r, r);
        p.fillPath(capsule, theme.accent);
    }
    p.setFont(c.today ? UIType::bodyBold() : UIType::body());
    p.setPen(c.today ? QColor(Qt::white) : c.inPeriod ? theme.primary : Theme::withOpacity(theme.secondary, 0.6));
    p.drawText(c.dayNumber, Qt::AlignCenter, c.dayNumberText);

    if (c.overflow) {
        p.setFont(UIType::note());
        p.setPen(theme.accent);
        const QRectF text = c.overflow->adjusted(kTextInset, 0, 0, 0);
        p.drawText(text,
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(UIType::note()).elidedText(c.fit.overflowText, Qt::ElideRight, text.width()));
    }
    p.restore();
}

void MonthWeekRow::paintEdges(QPainter& p) const
{
    const Theme& theme = Theme::current();
    AppModel& model = m_view.model();
    const double colW = m_view.colW();
    const QColor border = Theme::withOpacity(theme.secondary, 0.7);
    const QColor line = Theme::withOpacity(theme.secondary, 0.14);
    // Column edges may fall on fractions of a pixel, and antialiasing would blur these thin lines.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int col = 0; col < m_cells.size(); ++col) {
        const double x = colW * col;
        const ML::MonthEdge edge = ML::monthEdge(model.calendar().parts(m_cells[col].day).day, col);
        if (edge.top)
            p.fillRect(QRectF(x, 0, colW, 2), border);
        if (edge.left)
            p.fillRect(QRectF(x, 0, 2, height()), border);
        // The last column has no line on its right.
        if (col < 6)
            p.fillRect(QRectF(x + colW - 1, 0, 1, height()), line);
    }
    p.fillRect(QRectF(0, height() - 1, width(), 1), line);
    if (model.prefs().showWeekNumbers && !m_cells.isEmpty()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(UIType::note());
        p.setPen(theme.tertiary);
        const QString text = L(QStringLiteral("%@週"), QString::number(model.weekNumber(m_cells[0].day)));
        // The rectangle ends 6 before the right edge of the first column, which puts the week
        // number in that cell's upper right corner, opposite the day number.
        p.drawText(QRectF(0, 6, colW - 6, height()), Qt::AlignRight | Qt::AlignTop, text);
    }
}

std::optional<int> MonthWeekRow::columnAt(double x) const
{
    const double colW = m_view.colW();
    // Guards the division below and the clamp, whose upper bound would be −1 without cells.
    if (colW <= 0 || m_cells.isEmpty())
        return std::nullopt;
    // A point outside the row counts for the nearest outer column: with columns 100 wide, x = 705
    // gives 7 and is clamped to 6.
    return std::clamp(static_cast<int>(x / colW), 0, static_cast<int>(m_cells.size()) - 1);
}

MonthWeekRow::Hit MonthWeekRow::hitAt(QPointF at, int col) const
{
    if (col < 0 || col >= m_cells.size())
        return Hit::None;
    const Cell& c = m_cells[col];
    // Tested first, so on the edge it shares with an overflow text in the header the day number
    // wins.
    if (c.dayNumber.contains(at))
        return Hit::DayNumber;
    if (c.overflow && c.overflow->contains(at))
        return Hit::Overflow;
    return Hit::Cell;
}

void MonthWeekRow::mousePressEvent(QMouseEvent* event)
{
    const auto col = columnAt(event->position().x());
    if (event->button() != Qt::LeftButton || !col)
        return;
    m_press = Press{hitAt(event->position(), *col), *col, event->position()};
    // Begun only on the cell's ground; the release ends it under the same condition, so the two
    // stay paired.
    if (m_press->hit == Hit::Cell)
        m_dayPress.begin(m_view.model(), m_cells[*col].day, event->position());
}

void MonthWeekRow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_press || m_press->hit != Hit::Cell)
        return;
    // Qt keeps sending moves to the row that took the press, even over another row. That is why
    // the day is then looked up through the view by global position, while the range starts at the
    // pressed column's day.
    m_dayPress.move(m_view.model(), event->position());
    if (QLineF(m_press->at, event->position()).length() < EventGestures::kDayDragDistance)
        return;
    // Over no day the last range stays.
    if (const auto day = m_view.dayAtGlobal(event->globalPosition()))
        m_view.dragDays(m_cells[m_press->col].day, *day);
}

void MonthWeekRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_press || event->button() != Qt::LeftButton)
        return;
    // Copied and cleared before acting, so the calls into the model and the view run with no press
    // left open.
    const Press press = *m_press;
    m_press.reset();
    const Instant day = m_cells[press.col].day;
    switch (press.hit) {
    case Hit::Cell:
        m_dayPress.end(m_view.model(), event->position(), false);
        if (QLineF(press.at, event->position()).length() >= EventGestures::kDayDragDistance)
            m_view.finishDragDays();
        break;
    case Hit::DayNumber:
        // Works like a button: letting go outside the number cancels it. The overflow text below
        // does the same.
        if (hitAt(event->position(), press.col) == Hit::DayNumber)
            m_view.model().showDay(day);
        break;
    case Hit::Overflow:
        if (hitAt(event->position(), press.col) == Hit::Overflow) {
            // Selecting comes with expanding because the view closes an expanded day that isn't
            // the selected one. Selecting first also closes the panel of another day.
            m_view.model().selectDay(day);
            m_view.setExpandedDay(day);
        }
        break;
    case Hit::None:
        break;
    }
}

void MonthWeekRow::mouseDoubleClickEvent(QMouseEvent* event)
{
    const auto col = columnAt(event->position().x());
    if (event->button() != Qt::LeftButton || !col)
        return;
    // Double clicks on the number or the overflow text start no event. The second press arrives
    // here and not in mousePressEvent, so m_press stays empty and the release after it does
    // nothing.
    if (hitAt(event->position(), *col) == Hit::Cell)
        m_view.model().beginNew(m_cells[*col].day, true);
}

bool MonthWeekRow::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const auto col = columnAt(help->pos().x());
    const Hit hit = col ? hitAt(help->pos(), *col) : Hit::None;
    // The whole row is one widget, so the tip is chosen by position. Over plain ground a tip left
    // from another part of the row is taken down.
    if (hit == Hit::DayNumber)
        QToolTip::showText(help->globalPos(), L(QStringLiteral("この日を日表示で見る")), this);
    else if (hit == Hit::Overflow)
        QToolTip::showText(help->globalPos(), L(QStringLiteral("クリックすると、この日の予定をすべて表示")), this);
    else
        QToolTip::hideText();
    return true;
}
