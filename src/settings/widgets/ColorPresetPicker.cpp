/*
 * Paints one card per colour preset and reports which one was clicked. cardRect() gives the
 * geometry to both painting and hit testing, so the two cannot drift apart. A click only calls
 * m_pick; the ring moves when the owner answers with setSelected().
 */
#include "settings/widgets/ColorPresetPicker.h"

#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kGap = 10;

QColor qcolor(const Color& c)
{
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b));
}

} // namespace

ColorPresetPicker::ColorPresetPicker(std::function<void(ColorPreset)> pick, QWidget* parent)
    : QWidget(parent), m_pick(std::move(pick))
{
    setCursor(Qt::PointingHandCursor);
}

void ColorPresetPicker::setSamples(const QList<Color>& samples)
{
    m_samples = samples.mid(0, kPreviewCount);
    update();
}

void ColorPresetPicker::setSelected(ColorPreset preset)
{
    m_selected = preset;
    update();
}

QSize ColorPresetPicker::sizeHint() const
{
    const auto n = static_cast<int>(ColorPresets::allCases().size());
    // The extra 2 is a one-pixel margin on each side. Three cards would need 3 * 86 + 2 * 10 + 2 =
    // 280 pixels.
    return {n * kCardW + (n - 1) * kGap + 2, kCardH + 2};
}

QRect ColorPresetPicker::cardRect(int index)
{
    // Cards repeat every 96 pixels: index 0 starts at x = 1, index 1 at x = 97.
    return {1 + index * (kCardW + kGap), 1, kCardW, kCardH};
}

void ColorPresetPicker::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QList<ColorPreset> presets = ColorPresets::allCases();
    for (int i = 0; i < presets.size(); ++i) {
        const QRectF card = cardRect(i);
        const bool chosen = presets[i] == m_selected;
        p.setPen(QPen(chosen ? theme.accent : theme.separator, chosen ? 2 : 1));
        p.setBrush(chosen ? Theme::withOpacity(theme.accent, 0.08) : Qt::transparent);
        // Moved in by half a pixel so that the outline stays within the card's rectangle.
        p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        const double dot = 12;
        // Five dots take 5 * 12 + 4 * 4 = 76 pixels, which leaves 5 on each side of an 86-pixel
        // card. The max keeps an empty list at width 0 instead of -4.
        const double total = m_samples.size() * dot + std::max<qsizetype>(0, m_samples.size() - 1) * 4;
        double x = card.center().x() - total / 2;
        p.setPen(Qt::NoPen);
        for (const Color& sample : m_samples) {
            p.setBrush(qcolor(ColorPresets::apply(presets[i], sample)));
            p.drawEllipse(QRectF(x, card.top() + 12, dot, dot));
            x += dot + 4;
        }
        p.setFont(UIType::note());
        p.setPen(chosen ? theme.accent : theme.secondary);
        p.drawText(
            QRectF(card.left(), card.top() + 30, card.width(), 22), Qt::AlignCenter, ColorPresets::label(presets[i]));
    }
}

void ColorPresetPicker::mouseReleaseEvent(QMouseEvent* event)
{
    const QList<ColorPreset> presets = ColorPresets::allCases();
    for (int i = 0; i < presets.size(); ++i) {
        // A click in the gap between cards matches none and does nothing.
        if (cardRect(i).contains(event->position().toPoint())) {
            if (m_pick)
                m_pick(presets[i]);
            return;
        }
    }
}
