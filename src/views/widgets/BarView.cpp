/*
 * Draws one bar of a week row and turns mouse input on it into calls to EventGestures. look()
 * sorts the bar's item into one of four cases; ground(), fillOpacity() and barOpacity() build on
 * that answer, and paintEvent() combines all three. A task whose chip maker returned a widget is
 * shown by that child, and the bar then paints nothing. A left press stores its position in
 * m_pressAt, and the matching release turns it into a distance and clears it.
 */
#include "views/widgets/BarView.h"

#include "kit/widgets/HoverTipLayer.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/EventText.h"
#include "views/widgets/EventGestures.h"
#include "views/widgets/EventLook.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kPadX = 6;
constexpr double kRadius = 3;
constexpr double kShadowRadius = 3;
constexpr double kOutline = 2;

QColor toQColor(const Color& c)
{
    return QColor::fromRgbF(c.r, c.g, c.b, c.a);
}

Color toColor(const QColor& c)
{
    return Color::rgb(c.redF(), c.greenF(), c.blueF(), c.alphaF());
}

// One maker shared by every bar. It starts as an empty function, which tests false, and being a
// local static it exists from the first call on.
BarView::TaskChipMaker& taskChipMaker()
{
    static BarView::TaskChipMaker maker;
    return maker;
}

} // namespace

// The maker is consulted only in the constructor, so bars that already exist keep what they have.
void BarView::setTaskChipMaker(TaskChipMaker maker)
{
    taskChipMaker() = std::move(maker);
}

BarView::BarView(AppModel& model, const WeekBar& bar, bool showTimes, QWidget* parent)
    : QWidget(parent), m_model(model), m_bar(bar), m_showTimes(showTimes)
{
    const Look l = look();
    // The maker runs while the bar is still being constructed: dayAt() is empty at this point, so
    // a chip has to ask for it later, when it needs it.
    if (const TaskItem* task = m_bar.item.task(); task && taskChipMaker())
        m_chip = taskChipMaker()(model, *task, *this);
    if (l != Look::NewGhost && l != Look::Ghost)
        return;
    // Ghosts never take the pointer: clicks, hover and drags reach what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // They float a little above the row they pass over.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.25));
    shadow->setBlurRadius(2 * kShadowRadius);
    shadow->setOffset(0, 1);
    // The widget takes ownership of the effect.
    setGraphicsEffect(shadow);
}

// The chip sits in no layout, so it follows the bar's size only through this call.
void BarView::resizeEvent(QResizeEvent* event)
{
    if (m_chip)
        m_chip->setGeometry(rect());
    QWidget::resizeEvent(event);
}

// The preview id is tested first, so an event carrying it is a NewGhost whatever isGhost() says.
// Every look except Task implies that event() is not null; the callers dereference it on that
// ground.
BarView::Look BarView::look() const
{
    const EventInfo* e = m_bar.item.event();
    if (!e)
        return Look::Task;
    if (e->eventID == QLatin1String(EventLook::dragPreviewID))
        return Look::NewGhost;
    if (EventLook::isGhost(*e))
        return Look::Ghost;
    return Look::Event;
}

QColor BarView::ground() const
{
    const EventInfo* e = m_bar.item.event();
    if (!e)
        return Theme::current().accent;
    // The new-event ghost takes the colour of the calendar a new event would go to; the accent stands in when
    // there is no such calendar.
    if (look() == Look::NewGhost) {
        const std::optional<QString> target = m_model.target().id();
        if (!target)
            return Theme::current().accent;
        // The colour lookup goes by event, so a copy moved to the target calendar is looked up and
        // the bar's own item stays as it is.
        EventInfo inTarget = *e;
        inTarget.calendarID = *target;
        return EventLook::color(m_model, inTarget);
    }
    return EventLook::color(m_model, *e);
}

double BarView::fillOpacity() const
{
    switch (look()) {
    case Look::NewGhost:
        return 0.9;
    case Look::Ghost:
        return 0.8;
    case Look::Task:
        return 0.8;
    case Look::Event:
        break;
    }
    return EventLook::isSelected(m_model, *m_bar.item.event()) ? 1.0 : 0.8;
}

// The first match wins: an event being moved by at least one day fades to 0.35 even when selected,
// while dimming spares the selected event. A move of 0 days does not fade it.
double BarView::barOpacity() const
{
    if (look() != Look::Event)
        return 1;
    const EventInfo& e = *m_bar.item.event();
    const auto& move = m_model.dayMove();
    if (move && move->event.id() == e.id() && move->days != 0)
        return 0.35;
    if (EventLook::isDimmed(m_model, e) && !EventLook::isSelected(m_model, e))
        return 0.45;
    return 1;
}

QColor BarView::textColor() const
{
    return toQColor(readableText(toColor(ground())));
}

QString BarView::title() const
{
    if (const EventInfo* e = m_bar.item.event())
        return displayTitle(*e);
    return m_bar.item.title();
}

void BarView::paintEvent(QPaintEvent*)
{
    if (m_chip)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(barOpacity());
    const QRectF r = rect();
    const Look l = look();
    QPainterPath path;
    path.addRoundedRect(r, kRadius, kRadius);
    QColor fill = ground();
    // This alpha multiplies with the painter's opacity: an opaque ground on an unselected, dimmed
    // event ends at 0.8 × 0.45 = 0.36.
    fill.setAlphaF(fill.alphaF() * fillOpacity());
    p.fillPath(path, fill);
    const bool selected = l == Look::Event && EventLook::isSelected(m_model, *m_bar.item.event());
    if (selected) {
        // The line is drawn inside the bar's frame: centred on its edge, half of it would be cut off.
        p.setPen(QPen(Theme::withOpacity(Theme::current().primary, 0.8), kOutline));
        // With a 2 px line the inset is 1, and the radius shrinks from 3 to 2 so that the line's
        // outer edge follows the bar's corners.
        const double inset = kOutline / 2;
        p.drawRoundedRect(r.adjusted(inset, inset, -inset, -inset), kRadius - inset, kRadius - inset);
    }

    QFont font = UIType::note();
    if (l == Look::NewGhost)
        font.setWeight(QFont::DemiBold);
    p.setFont(font);
    p.setPen(textColor());
    const QFontMetricsF fm(font);
    // Centres the line of text: height 18, font height 14 and ascent 11 give 2 + 11 = 13.
    const double baseline = (r.height() - fm.height()) / 2 + fm.ascent();
    QRectF content = r.adjusted(kPadX, 0, -kPadX, 0);
    const EventInfo* e = m_bar.item.event();
    if (l == Look::Event && m_showTimes && e && !e->isAllDay) {
        // The system font's digits are of equal width already; Qt 6.4 cannot ask for tabular figures.
        const QFont digits = font;
        const QString startText = m_bar.startsHere ? clockText(e->start, m_model.calendar()) : QString();
        const QString endText = m_bar.endsHere ? clockText(e->end, m_model.calendar()) : QString();
        const QFontMetricsF dm(digits);
        double x = content.left();
        p.setFont(digits);
        // setOpacity() replaces the earlier value, so the bar's own opacity has to be multiplied
        // in again.
        p.setOpacity(barOpacity() * 0.85);
        // The end time takes its room first, then the start time, and the title gets the rest. In
        // a bar 100 wide with both times 30 wide, the end is drawn at 64, the start at 6, and the
        // title is left 40 to 60.
        if (!endText.isEmpty()) {
            const double ew = dm.horizontalAdvance(endText);
            p.drawText(QPointF(content.right() - ew, baseline), endText);
            content.setRight(content.right() - ew - 4);
        }
        if (!startText.isEmpty()) {
            const QString s = dm.elidedText(startText, Qt::ElideRight, content.width());
            p.drawText(QPointF(x, baseline), s);
            x += dm.horizontalAdvance(s) + 4;
        }
        p.setOpacity(barOpacity());
        p.setFont(font);
        content.setLeft(x);
    }
    p.drawText(QPointF(content.left(), baseline), fm.elidedText(title(), Qt::ElideRight, content.width()));
}

void BarView::mousePressEvent(QMouseEvent* event)
{
    const EventInfo* e = m_bar.item.event();
    if (event->button() != Qt::LeftButton || !e) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressAt = event->position();
    EventGestures::eventPressed(m_model, *e, event->modifiers());
}

void BarView::mouseReleaseEvent(QMouseEvent* event)
{
    // The second release of a double click finds no stored press and so reports no further
    // gesture.
    const EventInfo* e = m_bar.item.event();
    if (event->button() != Qt::LeftButton || !e || !m_pressAt) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPointF moved = event->position() - *m_pressAt;
    m_pressAt.reset();
    EventGestures::eventReleased(m_model, *e, event->modifiers(), moved);
}

void BarView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const EventInfo* e = m_bar.item.event();
    if (event->button() != Qt::LeftButton || !e)
        return;
    m_pressAt.reset();
    EventGestures::eventDoubleClicked(m_model, *e);
}

void BarView::contextMenuEvent(QContextMenuEvent* event)
{
    if (const EventInfo* e = m_bar.item.event())
        EventGestures::eventContextMenu(m_model, *e, this, event->globalPos());
}

void BarView::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    // The full title over a cut-off bar, but not while an event is being dragged to another day.
    if (look() == Look::Event && !m_model.dayMove())
        fullTextOnHover(this, title(), true, 13, QFont::Normal, kPadX, ground());
    QWidget::enterEvent(event);
}

void BarView::leaveEvent(QEvent* event)
{
    m_hover = false;
    // Unconditional, because a drag may have begun since the pointer entered.
    fullTextOnHover(this, title(), false);
    QWidget::leaveEvent(event);
}
