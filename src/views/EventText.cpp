/*
 * Supplies small display rules for event views: a text colour that contrasts with its ground, a
 * fallback title and a clock time.
 */
#include "views/EventText.h"

#include "core/L.h"

#include <cmath>

namespace {

double linear(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

Color readableText(const Color& ground)
{
    if (!ground.convertible)
        return Color::rgb(1, 1, 1);
    const double lum = 0.2126 * linear(ground.r) + 0.7152 * linear(ground.g) + 0.0722 * linear(ground.b);
    // A grey of 0.5 per channel has a luminance of about 0.21 and gets white text; 0.8 gives about
    // 0.60 and gets black.
    return lum > 0.5 ? Color::rgb(0, 0, 0, 0.85) : Color::rgb(1, 1, 1);
}

QString displayTitle(const EventInfo& event)
{
    return event.title.isEmpty() ? L(QStringLiteral("（名称未設定）")) : event.title;
}

QString clockText(Instant t, const AppCalendar& calendar)
{
    const DateParts p = calendar.parts(t);
    return QStringLiteral("%1:%2").arg(p.hour).arg(p.minute, 2, 10, QLatin1Char('0'));
}
