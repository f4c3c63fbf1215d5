/*
 * Paints a fixed fraction as two rounded rectangles, a full-width track and a fill over it. The
 * fraction has no setter, so the view makes a new bar for each step of a download.
 */
#include "updates/widgets/UpdateProgressBar.h"

#include "updates/UpdatePrompt.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kHeight = 6;

} // namespace

UpdateProgressBar::UpdateProgressBar(double fraction, const UpdatePalette& palette, QWidget* parent)
    : QWidget(parent), m_fraction(fraction), m_palette(palette)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(UpdatePrompt::L(QStringLiteral("進み具合")));
    setAccessibleDescription(percentText(fraction));
}

double UpdateProgressBar::fillWidth(double fraction, double width)
{
    // NaN and infinity count as 0. At a width of 520, 0.5 gives 260, while 0.005 gives 2.6 and is
    // raised to 6; a bar only 4 wide gets 4.
    const double c = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    return std::min(width, std::max(double(kHeight), c * width));
}

QString UpdateProgressBar::percentText(double fraction)
{
    const double percent = std::isfinite(fraction) ? fraction * 100 : 0;
    // The cast drops decimals, so 0.999 reads 99%. The clamp comes first because casting a double
    // beyond qint64's range is undefined.
    return QString::number(qint64(std::clamp(percent, -1e15, 1e15))) + QLatin1Char('%');
}

void UpdateProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = height() / 2.0;
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), r, r);
    painter.fillPath(track, m_palette.hover);
    QPainterPath fill;
    fill.addRoundedRect(QRectF(0, 0, fillWidth(m_fraction, width()), height()), r, r);
    painter.fillPath(fill, m_palette.accent);
}
