#include "views/timegrid/widgets/EventBlock.h"

#include "kit/widgets/ClippedText.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/MaterialSymbols.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/EventText.h"

#include <QPainter>

namespace {

constexpr double kStripW = 3;
constexpr double kInsetX = 5;
constexpr double kInsetY = 2;
constexpr double kLineGap = 1;
constexpr double kRadius = 3;
constexpr double kRepeatIcon = 13;

/// `over` laid at `amount` over the opaque `ground`, as painting one over the other would leave it.
QColor mixed(const QColor& ground, const QColor& over, double amount)
{
    const double a = amount * over.alphaF();
    const auto mix = [a](float g, float o) { return static_cast<float>(g * (1 - a) + o * a); };
    return QColor::fromRgbF(
        mix(ground.redF(), over.redF()), mix(ground.greenF(), over.greenF()), mix(ground.blueF(), over.blueF()));
}

} // namespace

EventBlock::EventBlock(const AppModel& model, const EventInfo& event, const QColor& color)
    : m_model(&model), m_event(&event), m_color(color)
{
}

void EventBlock::setEvent(const EventInfo& event, const QColor& color)
{
    m_event = &event;
    m_color = color;
    m_preview.reset();
    m_selected = false;
    m_opacity = 1;
    m_ghost = false;
    m_armed = false;
    m_lifted = false;
}

std::optional<EventBlock::Edge> EventBlock::handleAt(QPointF pos) const
{
    if (!m_armed || !geometry().contains(pos.toPoint()))
        return std::nullopt;
    const double top = m_card.top();
    const double bottom = top + m_card.height();
    if (pos.y() >= bottom - kHandleHeight && pos.y() <= bottom)
        return Edge::Bottom;
    // A card too short for two handles keeps the bottom one only.
    if (cardHeight() >= 3 * kHandleHeight && pos.y() >= top && pos.y() <= top + kHandleHeight)
        return Edge::Top;
    return std::nullopt;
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
    QString text = clockText(m_event->start, m_model->calendar());
    if (m_event->location && !m_event->location->isEmpty())
        text += QChar(0x3000) + *m_event->location;
    return text;
}

QString EventBlock::helpText() const
{
    if (m_event->location && !m_event->location->isEmpty())
        return m_event->title + QLatin1Char('\n') + *m_event->location;
    return m_event->title;
}

EventBlock::Fonts EventBlock::Fonts::current()
{
    Fonts fonts;
    fonts.title = UIType::eventTitle();
    fonts.titleLineHeight = ClippedText::lineHeight(fonts.title);
    fonts.note = UIType::note();
    fonts.repeat = MaterialSymbols::font(kRepeatIcon, false);
    return fonts;
}

void EventBlock::paint(QPainter& p, const Fonts& fonts) const
{
    if (m_card.width() <= kStripW && !m_selected) {
        // A card no wider than its strip (a crowded column) is all strip. At that width no rounded corner shows,
        // and a plain fill costs a small part of a rounded one: a crowded week has a thousand such cards.
        const double opacity = p.opacity();
        p.setOpacity(opacity * m_opacity);
        p.fillRect(m_card, m_color);
        p.setOpacity(opacity);
        return;
    }
    const Theme& theme = Theme::current();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    p.translate(m_card.topLeft());
    const QRectF r(0, 0, m_card.width(), m_card.height());
    // The ground, the tint and the strip are each the rounded card drawn again (the strip cut to its width by
    // a rectangle): a clip to the rounded card, for each of a thousand cards, costs more than the three.
    p.setPen(Qt::NoPen);
    if (r.width() <= kStripW) {
        p.setBrush(m_color);
        p.drawRoundedRect(r, kRadius, kRadius);
    } else {
        const double tint = m_selected ? 0.42 : 0.18;
        if (m_opacity >= 1) {
            // An opaque card: the tint over the ground is one colour, so the card is drawn once for both.
            p.setBrush(mixed(theme.windowBackground, m_color, tint));
        } else {
            p.setBrush(theme.windowBackground);
            p.drawRoundedRect(r, kRadius, kRadius);
            p.setBrush(Theme::withOpacity(m_color, tint));
        }
        p.drawRoundedRect(r, kRadius, kRadius);
        p.setClipRect(QRectF(0, 0, kStripW, r.height()));
        p.setBrush(m_color);
        p.drawRoundedRect(r, kRadius, kRadius);
    }
    // In a crowded column a card can be narrower than its strip and inset: nothing of its texts would show.
    // The texts start past the corners' curves, so the card's rectangle clips them as the rounded card would.
    const double x = kStripW + kInsetX;
    if (r.width() > x) {
        p.setClipRect(r);
        paintTexts(p, fonts, r);
    }
    p.setClipping(false);
    if (m_selected) {
        // Centred on the card's edge: 1 point inside, 1 point outside in the block's margin.
        QPen pen(m_color, 2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, kRadius, kRadius);
    }
    p.restore();
}

void EventBlock::paintTexts(QPainter& p, const Fonts& fonts, const QRectF& r) const
{
    const Theme& theme = Theme::current();
    const double x = kStripW + kInsetX;
    const double w = r.width() - x - kInsetX;
    double y = kInsetY;
    if (m_preview) {
        p.setPen(m_color);
        y += ClippedText::draw(p, QRectF(x, y, w, r.height()), *m_preview, fonts.title, 1) + kLineGap;
    }
    double titleX = x;
    if (m_event->isRecurring) {
        p.setPen(theme.secondary);
        MIcon::draw(p,
                    QRectF(x, y + (fonts.titleLineHeight - kRepeatIcon) / 2, kRepeatIcon, kRepeatIcon),
                    QStringLiteral("repeat"),
                    kRepeatIcon,
                    fonts.repeat);
        titleX += kRepeatIcon + 3;
    }
    p.setPen(theme.primary);
    y += ClippedText::draw(p,
                           QRectF(titleX, y, r.width() - titleX - kInsetX, r.height()),
                           displayTitle(*m_event),
                           fonts.title,
                           titleLines()) +
         kLineGap;
    if (showsTimeLine()) {
        p.setPen(theme.secondary);
        ClippedText::draw(p, QRectF(x, y, w, r.height()), timeLineText(), fonts.note, 1);
    }
}
