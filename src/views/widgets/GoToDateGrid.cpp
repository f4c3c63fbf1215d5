/*
 * Paints a small month by hand and maps pointer positions back to its parts. The same rectangle
 * functions serve painting, clicks, hover and tooltips, so a layout change made there reaches them
 * all. setDays replaces everything shown and asks for a repaint. A click only emits a signal: the
 * grid does not change the picked day or the month itself, and the hovered day is the one thing it
 * updates on its own.
 */
#include "views/widgets/GoToDateGrid.h"

#include "core/AppLocale.h"
#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/MaterialSymbols.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr double kHeaderGap = 4;
constexpr double kIconSize = 18;
constexpr double kWeekdaySize = 13;
constexpr int kColumns = 7;
constexpr int kRows = 6;

/// The calendar's very short weekday symbols, Sunday first.
QString weekdaySymbol(int weekday)
{
    // weekday runs from 1 for Sunday to 7 for Saturday, so 1 becomes Qt's 7, 2 becomes 1 and 7
    // becomes 6.
    const QLocale locale(AppLocale::localeId());
    const QLocale::FormatType format = AppLocale::isJapanese() ? QLocale::ShortFormat : QLocale::NarrowFormat;
    // Qt counts Monday as 1 and Sunday as 7.
    return locale.standaloneDayName(weekday == 1 ? 7 : weekday - 1, format);
}

const QString& buttonIcon(int index)
{
    // The order has to match buttonTip, buttonMonths and buttonRect, which share the index from 0
    // to 3.
    static const QString icons[] = {QStringLiteral("keyboard_double_arrow_left"),
                                    QStringLiteral("chevron_left"),
                                    QStringLiteral("chevron_right"),
                                    QStringLiteral("keyboard_double_arrow_right")};
    return icons[index];
}

QString buttonTip(int index)
{
    switch (index) {
    case 0:
        return L(QStringLiteral("前の年"));
    case 1:
        return L(QStringLiteral("前の月"));
    case 2:
        return L(QStringLiteral("次の月"));
    default:
        return L(QStringLiteral("次の年"));
    }
}

} // namespace

GoToDateGrid::GoToDateGrid(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("goToDateGrid"));
    // Without tracking, Qt reports moves only while a button is held, and the hover tint and
    // cursor would not follow the pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GoToDateGrid::setDays(
    const AppCalendar& calendar, const QList<Instant>& days, Instant month, Instant picked, Instant today)
{
    m_calendar = calendar;
    m_days = days;
    m_month = month;
    m_picked = picked;
    m_today = today;
    update();
}

int GoToDateGrid::buttonMonths(int index)
{
    static constexpr int months[] = {-12, -1, 1, 12};
    return months[index];
}

QRectF GoToDateGrid::buttonRect(int index) const
{
    const double w = width();
    // Two buttons sit at each end: at a width of 280 they start at 0, 30, 222 and 252.
    const double lefts[] = {0, kButtonW + kSpacing, w - 2 * kButtonW - kSpacing, w - kButtonW};
    return {lefts[index], 0, kButtonW, kButtonH};
}

double GoToDateGrid::weekdayTop() const
{
    return kButtonH + kHeaderGap + kSpacing;
}

double GoToDateGrid::weekdayHeight() const
{
    return std::ceil(QFontMetricsF(UIType::systemFont(kWeekdaySize)).height());
}

QRectF GoToDateGrid::cellRect(int index) const
{
    // Cells run row by row: index 9 is column 2 of row 1, whose top is 34 points below that of row
    // 0.
    const double colW = width() / static_cast<double>(kColumns);
    const double top = weekdayTop() + weekdayHeight() + kSpacing;
    return {colW * (index % kColumns), top + (kCellHeight + kSpacing) * (index / kColumns), colW, kCellHeight};
}

QSize GoToDateGrid::sizeHint() const
{
    // Six rows have five gaps between them, 6 × 32 + 5 × 2 = 202 points below the weekday row. The
    // height policy is fixed, so this must agree with cellRect or the last row is cut off.
    const double h = weekdayTop() + weekdayHeight() + kSpacing + kRows * kCellHeight + (kRows - 1) * kSpacing;
    return {kColumns * 40, static_cast<int>(std::ceil(h))};
}

std::optional<int> GoToDateGrid::cellAt(QPointF at) const
{
    // The gaps between rows belong to no cell. Neighbouring columns share an edge, and a point on
    // it goes to the lower index.
    for (int i = 0; i < m_days.size(); ++i) {
        if (cellRect(i).contains(at))
            return i;
    }
    return std::nullopt;
}

std::optional<int> GoToDateGrid::buttonAt(QPointF at) const
{
    for (int i = 0; i < 4; ++i) {
        if (buttonRect(i).contains(at))
            return i;
    }
    return std::nullopt;
}

void GoToDateGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHeader(p);
    const Theme& theme = Theme::current();
    const QFont font = UIType::systemFont(kWeekdaySize);
    p.setFont(font);
    const double colW = width() / static_cast<double>(kColumns);
    for (int i = 0; i < kColumns; ++i) {
        // Rotates the week to the calendar's first day. With Monday first (2), column 0 gives 1 %
        // 7 + 1 = 2 and column 6 gives 7 % 7 + 1 = 1, Sunday.
        const int weekday = (m_calendar.firstWeekday() - 1 + i) % kColumns + 1;
        const QColor colour = weekday == 1 || weekday == 7
                                  ? Theme::withOpacity(theme.weekday(weekday, theme.primary), 0.85)
                                  : theme.secondary;
        p.setPen(colour);
        p.drawText(QRectF(colW * i, weekdayTop(), colW, weekdayHeight()), Qt::AlignCenter, weekdaySymbol(weekday));
    }
    for (int i = 0; i < m_days.size(); ++i)
        paintCell(p, i);
}

void GoToDateGrid::paintHeader(QPainter& p) const
{
    const Theme& theme = Theme::current();
    p.setPen(theme.secondary);
    const auto icons = MaterialSymbols::font(kIconSize, false);
    for (int i = 0; i < 4; ++i)
        MIcon::draw(p, buttonRect(i), buttonIcon(i), kIconSize, icons);
    p.setPen(theme.primary);
    p.setFont(UIType::bodyBold());
    // Leaves room for two buttons and their spacing on each side: at a width of 280 the title
    // starts at 60 and is 160 wide.
    const QRectF title(2 * (kButtonW + kSpacing), 0, width() - 4 * (kButtonW + kSpacing), kButtonH);
    p.drawText(title, Qt::AlignCenter, AppLocale::monthTitle(m_month, m_calendar));
}

void GoToDateGrid::paintCell(QPainter& p, int index) const
{
    const Theme& theme = Theme::current();
    const Instant day = m_days[index];
    const QRectF r = cellRect(index);
    const bool picked = m_calendar.isSameDay(day, m_picked);
    const bool today = m_calendar.isSameDay(day, m_today);
    // The hover is kept as a day and not as a cell index, so it is compared by day like the picked
    // day and today.
    const bool hovered = m_hover && m_calendar.isSameDay(*m_hover, day);
    const bool inMonth = m_calendar.startOfMonth(day) == m_calendar.startOfMonth(m_month);
    const QRectF circle(r.center().x() - kCircle / 2, r.center().y() - kCircle / 2, kCircle, kCircle);
    p.setPen(Qt::NoPen);
    if (picked)
        p.setBrush(theme.accent);
    else
        p.setBrush(Theme::withOpacity(theme.accent, hovered ? 0.15 : 0));
    p.drawEllipse(circle);
    if (today && !picked) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(theme.accent, 1.5));
        // Moved in by half the pen width, so the outer edge of the ring lies on the circle that a
        // picked day fills.
        p.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    // The picked day wins over today, and today over the weekday colours. Today therefore keeps
    // the full accent even in a neighbouring month, where other days fade to 0.35.
    QColor text;
    if (picked)
        text = Qt::white;
    else if (today)
        text = theme.accent;
    else
        text = Theme::withOpacity(theme.weekday(m_calendar.weekday(day), theme.primary), inMonth ? 1 : 0.35);
    p.setPen(text);
    p.setFont(picked || today ? UIType::bodyBold() : UIType::body());
    p.drawText(r, Qt::AlignCenter, QString::number(m_calendar.parts(day).day));
}

void GoToDateGrid::mouseMoveEvent(QMouseEvent* event)
{
    const std::optional<int> cell = cellAt(event->position());
    const std::optional<Instant> day = cell ? std::optional<Instant>(m_days[*cell]) : std::nullopt;
    // Moves within one cell leave the day unchanged and cause no repaint.
    if (day != m_hover) {
        m_hover = day;
        update();
    }
    setCursor(cell || buttonAt(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void GoToDateGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The header ends above the first row of cells, so a point hits a button or a cell, never
    // both.
    if (const std::optional<int> b = buttonAt(event->position()))
        Q_EMIT monthShifted(buttonMonths(*b));
    else if (const std::optional<int> cell = cellAt(event->position()))
        Q_EMIT dayClicked(m_days[*cell]);
}

void GoToDateGrid::leaveEvent(QEvent* event)
{
    if (m_hover) {
        m_hover.reset();
        update();
    }
    QWidget::leaveEvent(event);
}

bool GoToDateGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const std::optional<int> b = buttonAt(help->pos()))
            QToolTip::showText(help->globalPos(), buttonTip(*b), this);
        else
            QToolTip::hideText();
        // The tooltip event is taken for the whole widget; away from the buttons it hides a tip
        // that may still be open.
        return true;
    }
    return QWidget::event(event);
}
