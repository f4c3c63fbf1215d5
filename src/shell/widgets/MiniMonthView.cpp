/*
 * Draws the month grid and turns clicks and tool tip requests into model calls or texts. Nothing
 * about the month is kept here: model signals only schedule a repaint, and each paint collects the
 * shared values once through month() and hands them to the cell code. Painting and hit testing
 * rest on the same geometry, gridTop() and the width divided by seven, so a change to one has to
 * be made in the other. The public one-argument lookups work the shared values out afresh for a
 * single cell or row.
 */
#include "shell/widgets/MiniMonthView.h"

#include "core/AppLocale.h"
#include "core/DateText.h"
#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/MaterialSymbols.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "shell/MiniMonthRules.h"
#include "shell/widgets/ShellParts.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <cmath>

namespace {

constexpr double kSpacing = 4;
constexpr double kHeaderInset = 4;
constexpr double kDotSize = 4;
constexpr double kDotGap = 2;
constexpr double kTintRadius = 4;
constexpr int kDays = 42;

} // namespace

MiniMonthView::MiniMonthView(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("miniMonth"));
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // update() only queues a paint, so several signals in a row end in one repaint.
    const auto redraw = [this] { update(); };
    // The braced list needs one common type, so a signal added here must have the same signature
    // as the others.
    for (auto signal : {&AppModel::miniMonthChanged,
                        &AppModel::miniDotsChanged,
                        &AppModel::selectedDayChanged,
                        &AppModel::anchorChanged,
                        &AppModel::viewModeChanged,
                        &AppModel::settingsChanged,
                        &AppModel::willChange})
        connect(&m_model, signal, this, redraw);
}

double MiniMonthView::headerHeight() const
{
    // The final 2 is a gap under the header; paintHeader and nextRect take it off again to centre
    // within the rest. A heading 20 high gives max(20, 24) + 2 = 26.
    return std::max<double>(QFontMetricsF(UIType::heading()).height(), kChevronSize + 4) + 2;
}

double MiniMonthView::weekdayHeight() const
{
    return QFontMetricsF(UIType::systemFont(13)).height();
}

double MiniMonthView::gridTop() const
{
    // With a header of 26 and weekday names 16 high the grid begins at 26 + 4 + 16 + 4 = 50.
    return headerHeight() + kSpacing + weekdayHeight() + kSpacing;
}

QSize MiniMonthView::sizeHint() const
{
    // Rounded up so that the sixth row is not cut: a grid top of 50.3 gives 231.
    return QSize(208, static_cast<int>(std::ceil(gridTop() + 6 * kCellHeight)));
}

QSize MiniMonthView::minimumSizeHint() const
{
    // At 7 × 22 = 154 the number discs of neighbouring days just touch; any narrower and they
    // would overlap.
    return QSize(7 * kNumberSize, sizeHint().height());
}

MiniMonthView::Month MiniMonthView::month() const
{
    const AppCalendar& cal = m_model.calendar();
    const DateParts shown = cal.parts(m_model.miniMonth());
    // clock() hands out the clock and the second call asks it for the time. It is cut to the start
    // of the day because cellOf compares it for equality with the grid's days.
    return Month{m_model.miniDays(), shown.year, shown.month, cal.startOfDay(m_model.clock()()), gridTop()};
}

MiniMonthView::Cell MiniMonthView::cell(int index) const
{
    return cellOf(index, month());
}

// An index outside the list gives a default cell, with number 0 and no dots, so a short day list
// is harmless.
MiniMonthView::Cell MiniMonthView::cellOf(int index, const Month& month) const
{
    Cell c;
    if (index < 0 || index >= month.days.size())
        return c;
    const AppCalendar& cal = m_model.calendar();
    // The days are starts of days, so they compare as days and key the dots as they are.
    c.day = month.days[index];
    const DateParts parts = cal.parts(c.day);
    c.inMonth = parts.year == month.year && parts.month == month.month;
    c.today = c.day == month.today;
    c.selected = MiniMonthRules::isSelectedDay(c.day, m_model.selectedDay(), m_model.viewMode(), m_model.anchor(), cal);
    c.weekday = parts.weekday;
    c.number = parts.day;
    // The model keeps at most three; a longer list is cut to what the cell has room for.
    c.dots = m_model.miniDots().value(c.day).mid(0, 3);
    return c;
}

bool MiniMonthView::rowTinted(int row) const
{
    return rowTinted(row, m_model.miniDays());
}

// Only a full week can be tinted: row 5 needs (5 + 1) × 7 = 42 days in the list.
bool MiniMonthView::rowTinted(int row, const QList<Instant>& days) const
{
    if (row < 0 || (row + 1) * 7 > days.size())
        return false;
    const TimeRange range = m_model.visibleRange();
    return MiniMonthRules::isShownWeek(
        days.mid(row * 7, 7), m_model.viewMode(), range.start, range.end, m_model.selectedDay());
}

QRectF MiniMonthView::cellRect(int index) const
{
    return cellRect(index, gridTop());
}

// For a width of 210 and a top of 50, index 9 is column 2 of row 1, so its cell begins at x = 60,
// y = 80.
QRectF MiniMonthView::cellRect(int index, double top) const
{
    const double w = width() / 7.0;
    return QRectF((index % 7) * w, top + (index / 7) * kCellHeight, w, kCellHeight);
}

QRectF MiniMonthView::nextRect() const
{
    // The button is the symbol plus 2 on each side. At a width of 208 it begins at 208 - 4 - 24 =
    // 180, and the previous button directly to its left at 156.
    const double size = kChevronSize + 4;
    return QRectF(width() - kHeaderInset - size, (headerHeight() - 2 - size) / 2, size, size);
}

QRectF MiniMonthView::previousRect() const
{
    return nextRect().translated(-(kChevronSize + 4), 0);
}

QString MiniMonthView::cellTip(int index) const
{
    return AppModel::dayLabel(cell(index).day, m_model.calendar()) + L(QStringLiteral("へ"));
}

// The inverse of cellRect: with a width of 210 and a grid top of 50, the point (65, 85) is row 1,
// column 2, so index 9. It gives -1 outside the six rows.
int MiniMonthView::cellAt(QPointF point) const
{
    // Tested before the division, because the cast cuts towards zero and would count a point just
    // above the grid as row 0.
    if (point.y() < gridTop() || point.x() < 0 || point.x() >= width())
        return -1;
    const int row = static_cast<int>((point.y() - gridTop()) / kCellHeight);
    const int col = static_cast<int>(point.x() / (width() / 7.0));
    // The column test also catches a quotient that rounds up to 7 at the right edge.
    return row < 6 && col < 7 ? row * 7 + col : -1;
}

void MiniMonthView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHeader(p);
    const Theme& theme = Theme::current();
    // Fetched once and passed to each row and cell below, so they all agree on the days and on
    // today.
    const Month m = month();
    const QList<Instant>& days = m.days;
    // The weekday names follow each date's own weekday, never the column.
    p.setFont(UIType::systemFont(13));
    const double w = width() / 7.0;
    const double wy = headerHeight() + kSpacing;
    for (int i = 0; i < 7 && i < days.size(); ++i) {
        p.setPen(Theme::withOpacity(theme.weekday(m_model.calendar().weekday(days[i]), theme.primary), 0.85));
        p.drawText(
            QRectF(i * w, wy, w, weekdayHeight()), Qt::AlignCenter, DateText::string(days[i], QStringLiteral("E")));
    }
    // The tints go under the cells, so they are painted before the numbers, discs and dots.
    for (int row = 0; row < 6; ++row) {
        if (!rowTinted(row, m.days))
            continue;
        QPainterPath path;
        path.addRoundedRect(QRectF(0, m.gridTop + row * kCellHeight, width(), kCellHeight), kTintRadius, kTintRadius);
        p.fillPath(path, Theme::withOpacity(theme.accent, 0.1));
    }
    for (int i = 0; i < kDays && i < m.days.size(); ++i)
        paintCell(p, i, m);
}

void MiniMonthView::paintHeader(QPainter& p) const
{
    const Theme& theme = Theme::current();
    const double h = headerHeight() - 2;
    p.setFont(UIType::heading());
    p.setPen(theme.primary);
    // The title runs from the inset to the left edge of the previous button, and a longer one is
    // elided there.
    const QRectF titleRect(kHeaderInset, 0, previousRect().left() - kHeaderInset, h);
    p.drawText(titleRect,
               Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(p.font()).elidedText(
                   AppLocale::monthTitle(m_model.miniMonth(), m_model.calendar()), Qt::ElideRight, titleRect.width()));
    p.setPen(theme.secondary);
    const auto font = MaterialSymbols::font(kChevronSize, false);
    MIcon::draw(p, previousRect(), QStringLiteral("chevron_left"), kChevronSize, font);
    MIcon::draw(p, nextRect(), QStringLiteral("chevron_right"), kChevronSize, font);
}

void MiniMonthView::paintCell(QPainter& p, int index, const Month& month) const
{
    const Theme& theme = Theme::current();
    const Cell c = cellOf(index, month);
    const QRectF r = cellRect(index, month.gridTop);
    // The room for dots is reserved even on days without any, so the numbers of a row stay level.
    // The content is 22 + 2 + 4 = 28 high, which leaves 1 above and below in a cell of 30.
    const double contentH = kNumberSize + 2 + kDotSize;
    const QRectF circle(
        r.center().x() - kNumberSize / 2.0, r.top() + (r.height() - contentH) / 2, kNumberSize, kNumberSize);
    // Only today and the selected day have a disc; the other days draw none.
    p.setPen(Qt::NoPen);
    if (c.today || c.selected) {
        // Today's accent wins over the grey of the selection; a day that is both gets the ring
        // below as well.
        p.setBrush(c.today ? QBrush(theme.accent) : QBrush(Theme::withOpacity(theme.secondary, 0.45)));
        p.drawEllipse(circle);
    }
    if (c.today && c.selected) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Theme::withOpacity(theme.primary, 0.6), 1.5));
        // Moved in by half the pen's width, so the ring's outer edge meets the disc's edge.
        p.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    // The faint colour is for days of the neighbouring months; today is white on its disc
    // whichever month is shown.
    QColor number = Theme::withOpacity(theme.secondary, 0.6);
    if (c.today)
        number = Qt::white;
    else if (c.inMonth)
        number = theme.weekday(c.weekday, theme.primary);
    p.setPen(number);
    p.setFont(UIType::systemFont(13, c.today ? QFont::Bold : QFont::Normal));
    p.drawText(circle, Qt::AlignCenter, QString::number(c.number));

    const int n = static_cast<int>(c.dots.size());
    if (n == 0)
        return;
    // Three dots take 3 × 4 + 2 × 2 = 16, and half of that to the left of the centre is where the
    // first begins.
    const double dotsW = n * kDotSize + (n - 1) * kDotGap;
    double x = r.center().x() - dotsW / 2;
    const double y = circle.bottom() + 2;
    p.setPen(Qt::NoPen);
    p.setOpacity(c.inMonth ? 1.0 : 0.5);
    for (int i = 0; i < n; ++i) {
        p.setBrush(ShellParts::toQColor(c.dots[i]));
        p.drawEllipse(QRectF(x, y, kDotSize, kDotSize));
        x += kDotSize + kDotGap;
    }
    // The same painter goes on to the next cell, which would otherwise inherit the faded dots'
    // opacity.
    p.setOpacity(1.0);
}

void MiniMonthView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    // QRectF counts its edges as inside and the two buttons share one, so a click exactly there
    // pages back.
    if (previousRect().contains(at)) {
        m_model.moveMini(-1);
    } else if (nextRect().contains(at)) {
        m_model.moveMini(1);
    } else if (const int index = cellAt(at); index >= 0) {
        // Days of the neighbouring months can be selected too, since the index covers the whole
        // grid.
        m_model.selectDay(cell(index).day);
    }
    update();
}

bool MiniMonthView::event(QEvent* event)
{
    // Everything but tool tips has to reach QWidget::event, which hands it on to the paint and
    // mouse handlers.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QPointF at = help->pos();
    QString tip;
    if (previousRect().contains(at))
        tip = L(QStringLiteral("前の月"));
    else if (nextRect().contains(at))
        tip = L(QStringLiteral("次の月"));
    else if (const int index = cellAt(at); index >= 0)
        tip = cellTip(index);
    // Between the targets a tip still on show from the last one is taken away.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, this);
    return true;
}
