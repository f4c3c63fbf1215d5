#include "views/timegrid/widgets/EventBlock.h"

#include "kit/widgets/ClippedText.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/MaterialSymbols.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/EventText.h"
#include "views/widgets/EventGestures.h"

#include <QContextMenuEvent>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr double kStripW = 3;
constexpr double kInsetX = 5;
constexpr double kInsetY = 2;
constexpr double kLineGap = 1;
constexpr double kRadius = 3;
constexpr double kRepeatIcon = 13;

} // namespace

EventBlock::EventBlock(AppModel& model, const EventInfo& event, const QColor& color, QWidget* parent)
    : QWidget(parent), m_model(model), m_event(event), m_color(color)
{
    setToolTip(helpText());
}

void EventBlock::setEvent(const EventInfo& event, const QColor& color)
{
    m_event = event;
    m_color = color;
    m_preview.reset();
    m_selected = false;
    m_opacity = 1;
    setResizeAction({});
    setMoveAction({});
    setLifted(false);
    m_resizeFrom.reset();
    setToolTip(helpText());
    update();
}

void EventBlock::setCardGeometry(const QRect& card)
{
    setGeometry(card.adjusted(-kMargin, -kMargin, kMargin, kMargin));
}

QRect EventBlock::cardGeometry() const
{
    return geometry().adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

void EventBlock::setResizeAction(ResizeAction action)
{
    m_onResize = std::move(action);
    setMouseTracking(static_cast<bool>(m_onResize));
    if (!m_onResize)
        unsetCursor();
}

void EventBlock::setMoveAction(MoveAction action)
{
    m_onMove = std::move(action);
}

void EventBlock::setLifted(bool lifted)
{
    if (lifted == (graphicsEffect() != nullptr))
        return;
    if (!lifted) {
        setGraphicsEffect(nullptr);
        return;
    }
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 64));
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    setGraphicsEffect(shadow);
    raise();
}

std::optional<EventBlock::Edge> EventBlock::handleAt(QPointF pos) const
{
    if (!m_onResize)
        return std::nullopt;
    const double bottom = height() - kMargin;
    if (pos.y() >= bottom - kHandleHeight && pos.y() <= bottom)
        return Edge::Bottom;
    // A block too short for two handles keeps the bottom one only.
    if (cardHeight() >= 3 * kHandleHeight && pos.y() >= kMargin && pos.y() <= kMargin + kHandleHeight)
        return Edge::Top;
    return std::nullopt;
}

void EventBlock::updateCursor(QPointF pos)
{
    // The resize cursor belongs to the handles alone; it goes when the pointer leaves them or the block.
    if (handleAt(pos) || m_resizing)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}

void EventBlock::setPreview(const std::optional<QString>& preview)
{
    if (m_preview == preview)
        return;
    m_preview = preview;
    update();
}

void EventBlock::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void EventBlock::setOpacity(double opacity)
{
    if (m_opacity == opacity)
        return;
    m_opacity = opacity;
    update();
}

void EventBlock::setGhost(bool ghost)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, ghost);
}

bool EventBlock::showsTimeLine() const
{
    return !m_preview && cardHeight() > UIType::scaled(36);
}

int EventBlock::titleLines() const
{
    return cardHeight() > UIType::scaled(56) ? 2 : 1;
}

QString EventBlock::timeLineText() const
{
    QString text = clockText(m_event.start, m_model.calendar());
    if (m_event.location && !m_event.location->isEmpty())
        text += QChar(0x3000) + *m_event.location;
    return text;
}

QString EventBlock::helpText() const
{
    if (m_event.location && !m_event.location->isEmpty())
        return m_event.title + QLatin1Char('\n') + *m_event.location;
    return m_event.title;
}

void EventBlock::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    p.translate(kMargin, kMargin);
    const QRectF r(0, 0, width() - 2 * kMargin, height() - 2 * kMargin);
    QPainterPath card;
    card.addRoundedRect(r, kRadius, kRadius);
    p.save();
    p.setClipPath(card);
    p.fillRect(r, theme.windowBackground);
    p.fillRect(r, Theme::withOpacity(m_color, m_selected ? 0.42 : 0.18));
    p.fillRect(QRectF(0, 0, kStripW, r.height()), m_color);

    const double x = kStripW + kInsetX;
    const double w = r.width() - x - kInsetX;
    double y = kInsetY;
    if (m_preview) {
        p.setPen(m_color);
        y += ClippedText::draw(p, QRectF(x, y, w, r.height()), *m_preview, UIType::eventTitle(), 1) + kLineGap;
    }
    double titleX = x;
    const QFont titleFont = UIType::eventTitle();
    if (m_event.isRecurring) {
        const double lh = ClippedText::lineHeight(titleFont);
        p.setPen(theme.secondary);
        MIcon::draw(p,
                    QRectF(x, y + (lh - kRepeatIcon) / 2, kRepeatIcon, kRepeatIcon),
                    QStringLiteral("repeat"),
                    kRepeatIcon,
                    MaterialSymbols::font(kRepeatIcon, false));
        titleX += kRepeatIcon + 3;
    }
    p.setPen(theme.primary);
    y += ClippedText::draw(p,
                           QRectF(titleX, y, r.width() - titleX - kInsetX, r.height()),
                           displayTitle(m_event),
                           titleFont,
                           titleLines()) +
         kLineGap;
    if (showsTimeLine()) {
        p.setPen(theme.secondary);
        ClippedText::draw(p, QRectF(x, y, w, r.height()), timeLineText(), UIType::note(), 1);
    }
    p.restore();
    if (m_selected) {
        // Centred on the card's edge: 1 point inside, 1 point outside in the block's margin.
        QPen pen(m_color, 2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, kRadius, kRadius);
    }
}

void EventBlock::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressAt = event->position();
    m_pressGlobal = event->globalPosition();
    // The handle's drag runs together with the click handling, as the press on any other part does.
    if (const auto edge = handleAt(event->position())) {
        m_resizeFrom = event->globalPosition().y();
        m_resizeEdge = *edge;
    }
    EventGestures::eventPressed(m_model, m_event, event->modifiers());
}

void EventBlock::mouseMoveEvent(QMouseEvent* event)
{
    if (m_resizeFrom && m_onResize) {
        const double dy = event->globalPosition().y() - *m_resizeFrom;
        if (!m_resizing && std::abs(dy) >= kResizeStart)
            m_resizing = true;
        if (m_resizing)
            m_onResize({ResizeChange::Kind::Changed, dy, m_resizeEdge, event->modifiers()});
    } else if (m_pressAt && m_onMove) {
        const QPointF moved = event->globalPosition() - m_pressGlobal;
        if (!m_moving && std::hypot(moved.x(), moved.y()) >= kMoveStart)
            m_moving = true;
        if (m_moving)
            m_onMove({MoveChange::Kind::Changed, moved, event->modifiers()});
    }
    updateCursor(event->position());
    QWidget::mouseMoveEvent(event);
}

void EventBlock::leaveEvent(QEvent* event)
{
    if (!m_resizing)
        unsetCursor();
    QWidget::leaveEvent(event);
}

void EventBlock::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressAt) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (m_resizing) {
        m_resizing = false;
        m_resizeFrom.reset();
        m_pressAt.reset();
        updateCursor(event->position());
        if (m_onResize)
            m_onResize({ResizeChange::Kind::Ended, 0, m_resizeEdge, event->modifiers()});
        return;
    }
    m_resizeFrom.reset();
    const QPointF moved = event->globalPosition() - m_pressGlobal;
    m_pressAt.reset();
    const bool wasMoving = m_moving;
    m_moving = false;
    EventGestures::eventReleased(m_model, m_event, event->modifiers(), moved);
    if (wasMoving && m_onMove)
        m_onMove({MoveChange::Kind::Ended, moved, event->modifiers()});
}

void EventBlock::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressAt.reset();
    EventGestures::eventDoubleClicked(m_model, m_event);
}

void EventBlock::contextMenuEvent(QContextMenuEvent* event)
{
    EventGestures::eventContextMenu(m_model, m_event, this, event->globalPos());
}
