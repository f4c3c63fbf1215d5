/*
 * Paints the months of the model's year and turns mouse input on them into calls on the model:
 * select a day, open a day, open a month. The geometry is not stored: painting, hit testing and
 * partial redraws each build the grid from the current width and fonts, so they agree. The widget
 * itself remembers only the hover, the pressed name and the last selected day. Changes come back
 * through the model's signals, which redraw the canvas and, for some, refit its height. The owner
 * has to call fitWidth when the available width changes, as no handler here reacts to a resize.
 */
#include "views/year/widgets/YearCanvas.h"

#include "core/AppLocale.h"
#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {

QFont dayFont(bool bold)
{
    return UIType::systemFont(UIType::scaled(13), bold ? QFont::Bold : QFont::Normal);
}

QPainterPath rounded(const QRectF& r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

} // namespace

YearCanvas::YearCanvas(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("yearGrid"));
    // Without tracking, move events arrive only while a button is held, and the hover would not
    // follow the pointer.
    setMouseTracking(true);
    // The row heights depend on the fonts and the scale, so the height can change at the same
    // width. The signal lets the owner fit the canvas again, as a scroll bar may have come or
    // gone. The update is needed even when the size stays the same.
    const auto relayout = [this] {
        const int before = height();
        fitWidth(width());
        if (height() != before)
            Q_EMIT heightChanged();
        update();
    };
    for (auto signal : {&AppModel::settingsChanged, &AppModel::localChanged})
        connect(&m_model, signal, this, relayout);
    // update has several overloads; qOverload<>() picks the one without arguments, which redraws
    // the whole widget.
    for (auto signal :
         {&AppModel::yearCountsChanged, &AppModel::anchorChanged, &AppModel::willChange, &AppModel::viewModeChanged})
        connect(&m_model, signal, this, qOverload<>(&QWidget::update));
    // A new selection redraws only the months of the old and the new selected day.
    m_selected = m_model.selectedDay();
    // The model already returns the new day here, so the old one is known only from m_selected and
    // its month must be marked before the member is overwritten.
    connect(&m_model, &AppModel::selectedDayChanged, this, [this] {
        updateMonthOf(m_selected);
        m_selected = m_model.selectedDay();
        updateMonthOf(m_selected);
    });
}

YearLayout::Grid YearCanvas::grid() const
{
    // The 4 extra points are the 2 above and 2 below the name that paintMonth leaves free.
    const double title = QFontMetricsF(UIType::heading()).height() + 4;
    const double weekday = QFontMetricsF(dayFont(false)).height();
    return YearLayout::Grid::make(width(), UIType::scale(), title, weekday);
}

void YearCanvas::fitWidth(int width)
{
    // Built from the argument and not through grid(), which reads width() and would still see the
    // old width before the resize below.
    const double title = QFontMetricsF(UIType::heading()).height() + 4;
    const double weekday = QFontMetricsF(dayFont(false)).height();
    const auto g = YearLayout::Grid::make(width, UIType::scale(), title, weekday);
    // Rounded up so that a fraction of a point is not cut off at the bottom.
    resize(width, static_cast<int>(std::ceil(g.height())));
}

const QStringList& YearCanvas::weekdayNames()
{
    // Built at the first call and reused afterwards. Sunday is at index 0, so a weekday number
    // from 1 to 7 is looked up with 1 subtracted.
    static const QStringList names = [] {
        const QLocale locale(AppLocale::localeId());
        const QLocale::FormatType format = AppLocale::isJapanese() ? QLocale::ShortFormat : QLocale::NarrowFormat;
        QStringList out;
        // Qt counts Monday as 1 and Sunday as 7; the list starts on Sunday.
        for (int weekday = 1; weekday <= 7; ++weekday)
            out << locale.standaloneDayName(weekday == 1 ? 7 : weekday - 1, format);
        return out;
    }();
    return names;
}

QRectF YearCanvas::titleRect(int index) const
{
    const auto g = grid();
    const QRectF cell = g.monthRect(index);
    // The name follows from the position: cell 0 is month 1.
    const int month = index + 1;
    const double text = QFontMetricsF(UIType::heading()).horizontalAdvance(AppLocale::monthName(month, false));
    // The 12 points are the 6 of inset on each side of the drawn name. A long name is held to the
    // cell's width.
    return {cell.left(), cell.top(), std::min(text + 12, cell.width()), g.titleHeight};
}

std::optional<Instant> YearCanvas::dayAt(QPointF p) const
{
    const auto g = grid();
    const int index = g.monthAt(p);
    const QList<Instant> months = m_model.yearMonths();
    // The grid always has twelve cells, whatever the length of the model's list, so the index is
    // checked against both ends.
    if (index < 0 || index >= months.size())
        return std::nullopt;
    const int slot = g.slotAt(index, p);
    if (slot < 0)
        return std::nullopt;
    const AppCalendar& cal = m_model.calendar();
    const Instant day = YearLayout::monthGrid(months[index], cal).value(slot);
    // Slots before and after the month are left blank by paintMonth, so they must not react to the
    // mouse either.
    if (cal.parts(day).month != cal.parts(months[index]).month)
        return std::nullopt;
    return day;
}

std::optional<Instant> YearCanvas::monthTitleAt(QPointF p) const
{
    const QList<Instant> months = m_model.yearMonths();
    // Only the name's own rectangle counts. The rest of that line is neither a name nor a day,
    // since slotAt gives -1 above the week rows.
    for (int i = 0; i < months.size(); ++i) {
        if (titleRect(i).contains(p))
            return months[i];
    }
    return std::nullopt;
}

QString YearCanvas::dayHelp(Instant day) const
{
    // The counts are keyed by start of day; a day without an entry has no events.
    const int count = m_model.yearCounts().value(m_model.calendar().startOfDay(day), 0);
    return AppModel::dayLabel(day, m_model.clock()(), m_model.calendar()) + YearLayout::dayTooltipTail(count);
}

void YearCanvas::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Today is taken each time the grid is drawn.
    const Instant today = m_model.calendar().startOfDay(m_model.clock()());
    const QList<Instant> months = m_model.yearMonths();
    const auto g = grid();
    for (int i = 0; i < months.size(); ++i) {
        // Only the months a change touched are drawn again.
        if (event->rect().intersects(g.monthRect(i).toAlignedRect().adjusted(-2, -2, 2, 2)))
            paintMonth(p, i, months[i], today);
    }
}

void YearCanvas::paintMonth(QPainter& p, int index, Instant month, Instant today) const
{
    const Theme& theme = Theme::current();
    const AppCalendar& cal = m_model.calendar();
    const auto g = grid();
    const DateParts mp = cal.parts(month);

    const QRectF title = titleRect(index);
    if (m_hoverTitle == index)
        p.fillPath(rounded(title, 5), Theme::withOpacity(theme.secondary, 0.14));
    // The year is compared too, or the same month of another year would be marked as current.
    const bool currentMonth = cal.parts(today).year == mp.year && cal.parts(today).month == mp.month;
    p.setFont(UIType::heading());
    p.setPen(currentMonth ? theme.accent : theme.primary);
    p.drawText(title.adjusted(6, 2, -6, -2), Qt::AlignLeft | Qt::AlignVCenter, AppLocale::monthName(mp.month, false));

    const QList<Instant> days = YearLayout::monthGrid(month, cal);
    p.setFont(dayFont(false));
    // The first seven days supply the weekdays, so the labels follow whichever day the calendar
    // starts its week on.
    for (int column = 0; column < 7; ++column) {
        const int weekday = cal.weekday(days[column]);
        p.setPen(Theme::withOpacity(theme.weekday(weekday, theme.secondary), 0.85));
        p.drawText(g.weekdayRect(index, column), Qt::AlignCenter, weekdayNames().value(weekday - 1));
    }

    const std::optional<Instant> selected = m_model.selectedDay();
    const auto& counts = m_model.yearCounts();
    for (int slot = 0; slot < days.size(); ++slot) {
        const Instant day = days[slot];
        const DateParts dp = cal.parts(day);
        if (dp.month != mp.month)
            continue;
        const QRectF r = g.daySlot(index, slot).adjusted(1, 1, -1, -1);
        // Plain equality is enough because both are starts of day: monthGrid makes them so, and
        // paintEvent does it for today. The lookup in counts relies on the same.
        const bool isToday = day == today;
        const QPainterPath shape = rounded(r, 4);
        const double heat = YearLayout::heat(counts.value(day, 0));
        if (isToday || heat > 0)
            p.fillPath(shape, isToday ? theme.accent : Theme::withOpacity(theme.accent, heat));
        // Compared by day, so a selected instant later in the day still matches.
        const bool isSelected = selected && cal.isSameDay(*selected, day);
        if (isSelected || m_hoverDay == day) {
            // A pen is centred on its path, so the outline is moved in by half its width: at width
            // 2 it moves in 1 point and stays within the day's shape.
            const double w = isSelected ? 2 : 1;
            p.setPen(QPen(Theme::withOpacity(theme.primary, isSelected ? 0.85 : 0.35), w));
            p.setBrush(Qt::NoBrush);
            p.drawPath(rounded(r.adjusted(w / 2, w / 2, -w / 2, -w / 2), 4));
        }
        p.setFont(dayFont(isToday));
        p.setPen(isToday ? QColor(Qt::white) : theme.weekday(dp.weekday, theme.primary));
        p.drawText(r, Qt::AlignCenter, QString::number(dp.day));
    }
}

void YearCanvas::updateMonthOf(std::optional<Instant> day)
{
    if (!day)
        return;
    const QList<Instant> months = m_model.yearMonths();
    const AppCalendar& cal = m_model.calendar();
    // The margin of 2 points is the one paintEvent tests with. Cells are at least 20 points apart,
    // so the neighbouring months are not drawn again.
    for (int i = 0; i < months.size(); ++i) {
        if (cal.startOfMonth(*day) == months[i])
            update(grid().monthRect(i).toAlignedRect().adjusted(-2, -2, 2, 2));
    }
}

void YearCanvas::setHover(std::optional<Instant> day, int title)
{
    // The pointer sends many moves within one day or name; these end here without a redraw.
    if (day == m_hoverDay && title == m_hoverTitle)
        return;
    // The old places are marked before the members change and the new ones after, otherwise the
    // old highlight would stay on screen.
    updateMonthOf(m_hoverDay);
    if (m_hoverTitle >= 0)
        update(titleRect(m_hoverTitle).toAlignedRect());
    m_hoverDay = day;
    m_hoverTitle = title;
    updateMonthOf(m_hoverDay);
    if (m_hoverTitle >= 0)
        update(titleRect(m_hoverTitle).toAlignedRect());
}

void YearCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // A name takes precedence, so a day and a name are not hovered at the same time.
    int title = -1;
    if (const auto month = monthTitleAt(at))
        title = static_cast<int>(m_model.yearMonths().indexOf(*month));
    setHover(title >= 0 ? std::nullopt : dayAt(at), title);
}

void YearCanvas::leaveEvent(QEvent*)
{
    setHover(std::nullopt, -1);
}

void YearCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    if (const auto month = monthTitleAt(at)) {
        // Only remembered here; the month opens on release.
        m_pressedTitle = static_cast<int>(m_model.yearMonths().indexOf(*month));
        return;
    }
    // The single click fires on every click, the first of a double click too.
    if (const auto day = dayAt(at))
        m_model.selectDay(*day);
}

void YearCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared on every release, so a press that ends elsewhere or with another button cannot count
    // later.
    const int pressed = std::exchange(m_pressedTitle, -1);
    if (event->button() != Qt::LeftButton || pressed < 0)
        return;
    // A button: the click counts only when released over the name it was pressed on.
    const auto month = monthTitleAt(event->position());
    if (month && m_model.yearMonths().indexOf(*month) == pressed)
        m_model.showMonth(*month);
}

void YearCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Qt sends the second press of a double click as this event instead of a press. Away from a
    // day it is handled as a press, so quick clicks on a name each count.
    if (const auto day = dayAt(event->position()))
        m_model.showDay(*day);
    else
        mousePressEvent(event);
}

bool YearCanvas::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Stays empty over gaps, weekday labels and blank slots, which hides a tooltip still
        // showing.
        QString text;
        if (monthTitleAt(help->pos()))
            text = L(QStringLiteral("この月を月表示で見る"));
        else if (const auto day = dayAt(help->pos()))
            text = dayHelp(*day);
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // Handled in both cases, so QWidget does not process the request as well.
        return true;
    }
    return QWidget::event(event);
}
