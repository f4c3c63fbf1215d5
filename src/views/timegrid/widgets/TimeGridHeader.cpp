/*
 * Paints a fixed-height strip of day headings and answers the pointer over it with a cursor, a
 * click signal and help texts. Painting and hit-testing both read the frame last given to
 * setFrame, so the cells follow the same gutter and column width as the grid below. The second
 * zone's name is the exception: it comes from the model's settings at the time of use.
 */
#include "views/timegrid/widgets/TimeGridHeader.h"

#include "core/DateText.h"
#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "settings/ZoneChoice.h"
#include "views/timegrid/TimeGridGeometry.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

TimeGridHeader::TimeGridHeader(const AppModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setFixedHeight(kHeight);
    // Without tracking, Qt sends move events only while a button is down, and the cursor would not
    // change on hover.
    setMouseTracking(true);
}

void TimeGridHeader::setFrame(const TimeGridFrame& frame)
{
    // The view passes a frame on every relayout, including selection changes and the minute tick,
    // so an equal one must not cause a repaint.
    if (m_frame == frame)
        return;
    m_frame = frame;
    update();
}

void TimeGridHeader::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    const AppCalendar& cal = m_model.calendar();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double h = height();
    double x = 0;
    if (m_frame.hasSecondZone) {
        if (const auto& zone = m_model.settings().prefs.secondTimeZone) {
            p.setFont(UIType::note());
            p.setPen(theme.tertiary);
            const QRectF box(0, 0, TimeGridGeometry::kZoneW - 4 - 4, h);
            p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, ZoneChoice::shortName(*zone));
        }
        // The zone column keeps its width even when no name was drawn, so the week box stays in
        // its place.
        x += TimeGridGeometry::kZoneW;
    }
    const QString week = weekText();
    if (!week.isEmpty()) {
        p.setFont(UIType::note());
        p.setPen(theme.secondary);
        p.drawText(QRectF(x, 0, 56, h), Qt::AlignCenter, week);
    }
    const double colW = m_frame.colW;
    const QList<Instant>& days = m_frame.days;
    for (int i = 0; i < days.size(); ++i) {
        const Instant day = days[i];
        const double cx = m_frame.gutter + colW * i + 8;
        const QString number = QString::number(cal.parts(day).day);
        const bool today = m_frame.todayColumn == i;
        const QFont numFont = UIType::heading();
        // The box grows with the number but is at least 28 wide: a text of 18 gives 28, one of 24
        // gives 32. The circle takes the shorter side, so it stays round at 28.
        const double box = std::max(28.0, QFontMetricsF(numFont).horizontalAdvance(number) + 8);
        const QRectF numRect(cx, (h - 28) / 2, box, 28);
        if (today) {
            p.setPen(Qt::NoPen);
            p.setBrush(theme.accent);
            const double d = std::min(numRect.width(), numRect.height());
            p.drawEllipse(QRectF(numRect.center().x() - d / 2, numRect.center().y() - d / 2, d, d));
        }
        p.setFont(numFont);
        p.setPen(today ? QColor(Qt::white) : theme.primary);
        p.drawText(numRect, Qt::AlignCenter, number);

        const int weekday = cal.weekday(day);
        p.setFont(UIType::body());
        p.setPen(theme.weekday(weekday, theme.secondary));
        // The name gets what the column has left: with colW 120 and a box of 28 that is 78. A
        // column of 40 would give -2, hence the floor at 0.
        const QRectF nameRect(numRect.right() + 6, 0, std::max(0.0, colW - 8 - box - 6), h);
        p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, DateText::string(day, QStringLiteral("E")));
    }
}

void TimeGridHeader::mouseMoveEvent(QMouseEvent* event)
{
    // This tests whether a column was found, not its index, so column 0 counts too.
    const bool clickable = m_frame.days.size() > 1 && columnAt(event->position().x());
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TimeGridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_frame.days.size() <= 1)
        return;
    const auto col = columnAt(event->position().x());
    if (!col)
        return;
    // Showing a day in day mode is a navigation operation of the model; it joins here when the model has it.
    Q_EMIT dayClicked(m_frame.days[*col]);
}

bool TimeGridHeader::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const double x = help->pos().x();
        const auto& zone = m_model.settings().prefs.secondTimeZone;
        if (m_frame.hasSecondZone && zone && x < TimeGridGeometry::kZoneW) {
            // A zone's offset can change with daylight saving time, so the label is worked out for
            // the first day shown, or for now when there are no days.
            const Instant at = m_frame.days.isEmpty() ? m_model.clock()() : m_frame.days.first();
            QToolTip::showText(
                help->globalPos(),
                L(QStringLiteral("%@（%@）の時刻"), ZoneChoice::cityName(*zone), ZoneChoice::offsetLabel(*zone, at)),
                this);
            return true;
        }
        if (!weekText().isEmpty() && x >= (m_frame.hasSecondZone ? TimeGridGeometry::kZoneW : 0) &&
            x < m_frame.gutter) {
            QToolTip::showText(help->globalPos(), L(QStringLiteral("週番号")), this);
            return true;
        }
        if (m_frame.days.size() > 1 && columnAt(x)) {
            QToolTip::showText(help->globalPos(), L(QStringLiteral("この日を日表示で見る")), this);
            return true;
        }
        // Hides a tip left from another cell; the ignored event then goes on to the parent widget.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}
