/*
 * Keeps one global scheme flag and two constant colour tables; current() picks the table from the
 * flag at each call. setScheme() changes the flag first and then signals, so listeners already
 * read the new table.
 */
#include "kit/widgets/Theme.h"

#include "kit/widgets/ThemeSignal.h"

#include <atomic>

namespace {

// Relaxed access is enough, as no other changing data is published together with the flag.
std::atomic<Theme::Scheme> g_scheme{Theme::Scheme::Light};

QColor rgba(int r, int g, int b, double a = 1)
{
    QColor c(r, g, b);
    c.setAlphaF(static_cast<float>(a));
    return c;
}

} // namespace

const Theme& Theme::light()
{
    // Values are matched to the fields by position, so their order must follow the declarations in
    // the header.
    static const Theme t{rgba(0, 122, 255),
                         rgba(0, 0, 0, 0.85),
                         rgba(0, 0, 0, 0.5),
                         rgba(0, 0, 0, 0.26),
                         rgba(0, 0, 0, 0.1),
                         rgba(236, 236, 236),
                         rgba(150, 150, 150),
                         rgba(142, 142, 147),
                         rgba(255, 59, 48),
                         rgba(0, 122, 255)};
    return t;
}

const Theme& Theme::dark()
{
    static const Theme t{rgba(10, 132, 255),
                         rgba(255, 255, 255, 0.85),
                         rgba(255, 255, 255, 0.55),
                         rgba(255, 255, 255, 0.25),
                         rgba(255, 255, 255, 0.1),
                         rgba(50, 50, 50),
                         rgba(40, 40, 40),
                         rgba(142, 142, 147),
                         rgba(255, 69, 58),
                         rgba(64, 156, 255)};
    return t;
}

const Theme& Theme::current()
{
    return scheme() == Scheme::Dark ? dark() : light();
}

Theme::Scheme Theme::scheme()
{
    return g_scheme.load(std::memory_order_relaxed);
}

void Theme::setScheme(Scheme scheme)
{
    // The exchange returns the old scheme, so setting the same one again emits nothing.
    if (g_scheme.exchange(scheme, std::memory_order_relaxed) != scheme)
        Q_EMIT ThemeSignal::instance().schemeChanged();
}

QColor Theme::withOpacity(QColor color, double opacity)
{
    // Light secondary has alpha 0.5, so an opacity of 0.3 gives 0.15.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

QColor Theme::weekday(int weekday, const QColor& other) const
{
    return weekday == 7 ? blue : weekday == 1 ? red : other;
}
