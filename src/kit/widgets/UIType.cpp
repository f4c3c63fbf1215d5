#include "kit/widgets/UIType.h"

#include "core/TextScale.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {

// Layout points are logical pixels; Qt sizes fonts in typographic points, which the screen's logical DPI
// turns into pixels. Converting through that DPI keeps text and geometry in step on every screen.
double logicalDpi()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96;
}

} // namespace

double UIType::scale()
{
    return TextScale::factor();
}

double UIType::scaled(double n)
{
    return n * scale();
}

QFont UIType::systemFont(double size, QFont::Weight weight)
{
    QFont f = QGuiApplication::font();
    f.setPointSizeF(size * 72.0 / logicalDpi());
    f.setWeight(weight);
    return f;
}

double UIType::sizeOf(const QFont& font)
{
    return font.pointSizeF() * logicalDpi() / 72.0;
}

QFont UIType::heading()
{
    return systemFont(scaled(16), QFont::DemiBold);
}

QFont UIType::body()
{
    return systemFont(scaled(14));
}

QFont UIType::bodyBold()
{
    return systemFont(scaled(14), QFont::DemiBold);
}

QFont UIType::note()
{
    return systemFont(scaled(13));
}

QFont UIType::eventTitle()
{
    return systemFont(scaled(13), QFont::DemiBold);
}

int UIType::inputStatusLineHeight()
{
    return static_cast<int>(std::ceil(14 * scale() * 1.25 + 4)) + 8;
}
