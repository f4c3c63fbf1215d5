/*
 * Paints one event of the list as a single line and forwards mouse input to EventGestures. The row
 * holds a copy of its event and the day it is listed under, while selection, dimming, colour and
 * calendar name are looked up in the model at paint time, so the connected signals just request a
 * repaint. Painting runs from left to right through mark, time and title, then divides the
 * remaining width between the calendar's name and the place.
 */
#include "views/list/widgets/EventListRow.h"

#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/EventText.h"
#include "views/list/ListTexts.h"
#include "views/widgets/EventGestures.h"
#include "views/widgets/EventLook.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kPadX = 8;
constexpr double kPadY = 5;
constexpr double kSpacing = 10;
constexpr double kMarkWidth = 4;
constexpr double kMarkHeight = 16;
constexpr double kMinGap = 8;

// Draws `text` elided to `width` with its baseline at `baseline`; returns the width used.
double drawLine(QPainter& p, double x, double baseline, double width, const QString& text, Qt::Alignment align)
{
    // The callers clamp their widths to 0 when a row is too narrow; such a text is skipped
    // altogether, without even an ellipsis.
    if (width <= 0)
        return 0;
    const QFontMetricsF fm(p.font());
    const QString shown = fm.elidedText(text, Qt::ElideRight, width);
    // Measured after eliding, so right-aligned text ends exactly at x + width even when it was
    // shortened.
    const double used = fm.horizontalAdvance(shown);
    const double left = align & Qt::AlignRight ? x + width - used : x;
    p.drawText(QPointF(left, baseline), shown);
    return used;
}

} // namespace

EventListRow::EventListRow(AppModel& model, const EventInfo& event, Instant day, QWidget* parent)
    : QWidget(parent), m_model(model), m_event(event), m_day(day)
{
    setObjectName(event.id());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    // These signals cover what the paint code reads from the model, such as the selection and the
    // dimming; the row's size does not depend on them.
    for (auto signal : {&AppModel::selectedEventIDChanged,
                        &AppModel::extraSelectedChanged,
                        &AppModel::hiddenChanged,
                        &AppModel::showsHiddenChanged,
                        &AppModel::clipboardChanged,
                        &AppModel::willChange})
        connect(&m_model, signal, this, qOverload<>(&QWidget::update));
}

QString EventListRow::timeText() const
{
    return ListTexts::listTimeText(m_event, m_day, m_model.calendar());
}

QString EventListRow::calendarName() const
{
    return m_model.calendarName(m_event);
}

double EventListRow::rowOpacity() const
{
    const bool selected = EventLook::isSelected(m_model, m_event);
    // Selection wins over dimming: a selected row stays fully opaque so that its highlight remains
    // clear.
    return !selected && EventLook::isDimmed(m_model, m_event) ? 0.5 : 1;
}

QSize EventListRow::sizeHint() const
{
    // The mark reaches 3 points below the baseline; the line's descent usually reaches further.
    const QFontMetricsF fm(UIType::body());
    const double line = std::max(fm.height(), fm.ascent() + 3);
    return {400, static_cast<int>(std::ceil(line + 2 * kPadY))};
}

QSize EventListRow::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout make the row narrower than the hint's 400; the texts then
    // elide.
    return {0, sizeHint().height()};
}

void EventListRow::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    const double s = UIType::scale();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so it fades the ground, the mark and the texts together.
    p.setOpacity(rowOpacity());

    const QColor colour = EventLook::color(m_model, m_event);
    QPainterPath ground;
    ground.addRoundedRect(QRectF(rect()), 5, 5);
    // The selection ground takes precedence, so hovering over a selected row changes nothing.
    if (EventLook::isSelected(m_model, m_event))
        p.fillPath(ground, Theme::withOpacity(colour, 0.22));
    else if (m_hover)
        p.fillPath(ground, Theme::withOpacity(theme.accent, 0.06));

    const QFont body = UIType::body();
    const QFont note = UIType::note();
    const double baseline = kPadY + QFontMetricsF(body).ascent();
    double x = kPadX;
    QPainterPath mark;
    // The mark's bottom sits 3 points under the text baseline.
    mark.addRoundedRect(QRectF(x, baseline + 3 - kMarkHeight, kMarkWidth, kMarkHeight), 2, 2);
    p.fillPath(mark, colour);
    x += kMarkWidth + kSpacing;

    p.setFont(body);
    p.setPen(theme.secondary);
    // The time column has a fixed width that grows with the interface scale, so titles line up
    // from row to row.
    const double timeWidth = 120 * s;
    drawLine(p, x, baseline, timeWidth, timeText(), Qt::AlignLeft);
    x += timeWidth + kSpacing;

    // The title keeps its width first; the place and the calendar's name share what is left.
    const double right = width() - kPadX;
    const QString title = displayTitle(m_event);
    const QString place = m_event.location.value_or(QString());
    const QString calendar = calendarName();
    // The name asks for no more than 160 scaled points and the place below for no more than 220,
    // so a long one cannot claim all the free space.
    const double calendarWant = std::min(QFontMetricsF(note).horizontalAdvance(calendar), 160 * s);
    const double placeWant = place.isEmpty() ? 0 : std::min(QFontMetricsF(note).horizontalAdvance(place), 220 * s);
    const double titleWant = QFontMetricsF(body).horizontalAdvance(title);
    // The title may take everything up to the minimum gap; the outer max keeps the width at 0 when
    // the row ends before the title's start.
    const double titleWidth = std::max(0.0, std::min(titleWant, right - x - kMinGap));
    p.setPen(theme.primary);
    drawLine(p, x, baseline, titleWidth, title, Qt::AlignLeft);
    x += titleWidth;

    double rest = right - x - kMinGap;
    // The calendar's name is served before the place, giving up just the spacing that sets the
    // place off from the title. With rest 200, calendarWant 90 and placeWant 150, the name gets
    // 90, rest drops to 110 and the place gets 110 - 10 = 100, elided from 150.
    const double calendarWidth = std::clamp(rest - (placeWant > 0 ? kSpacing : 0), 0.0, calendarWant);
    rest -= calendarWidth;
    p.setFont(note);
    if (placeWant > 0) {
        const double placeWidth = std::clamp(rest - kSpacing, 0.0, placeWant);
        p.setPen(theme.secondary);
        drawLine(p, x + kSpacing, baseline, placeWidth, place, Qt::AlignLeft);
    }
    p.setPen(theme.tertiary);
    // Anchored to the right edge, so the names end in one column whatever the title's length.
    drawLine(p, right - calendarWidth, baseline, calendarWidth, calendar, Qt::AlignRight);
}

void EventListRow::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void EventListRow::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

void EventListRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Kept for the release, which reports how far the pointer has moved since this press.
    m_pressAt = event->position();
    EventGestures::eventPressed(m_model, m_event, event->modifiers());
}

void EventListRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Passes the displacement, not the position, as the last argument.
    EventGestures::eventReleased(m_model, m_event, event->modifiers(), event->position() - m_pressAt);
}

void EventListRow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a pair here instead of to mousePressEvent, so eventPressed
    // is not called again and m_pressAt still holds the first press.
    if (event->button() == Qt::LeftButton)
        EventGestures::eventDoubleClicked(m_model, m_event);
}

void EventListRow::contextMenuEvent(QContextMenuEvent* event)
{
    EventGestures::eventContextMenu(m_model, m_event, this, event->globalPos());
}
