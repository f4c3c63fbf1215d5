/*
 * Draws calendar icons that show the current day, a large one for the window and a small one for
 * the tray. refresh() turns the time into a date, draws only when that date differs from m_shown
 * or when forced, and passes the picture to the setter. The two image functions depend only on
 * their arguments and keep no state.
 */
#include "shell/widgets/DayIcon.h"

#include "core/AppLocale.h"
#include "kit/widgets/UIType.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Draws `text` centred on x `cx`, its capital height centred on y `cy`.
void drawCentred(QPainter& p, const QString& text, const QFont& font, double cx, double cy)
{
    const QFontMetricsF fm(font);
    const double w = fm.horizontalAdvance(text);
    p.setFont(font);
    // The baseline sits half a capital height below the centre.
    p.drawText(QPointF(cx - w / 2, cy + fm.capHeight() / 2), text);
}

QFont pixelFont(double size, QFont::Weight weight)
{
    QFont f = UIType::systemFont(size, weight);
    // A pixel size replaces the point size, so the text follows the painter's scale and not the
    // screen's resolution.
    f.setPixelSize(static_cast<int>(size));
    return f;
}

} // namespace

DayIcon::DayIcon(Setter setter) : m_setter(std::move(setter))
{
    // An empty setter is replaced here, so refresh() can call m_setter without a check.
    if (!m_setter)
        m_setter = [](const QImage& image) { QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(image))); };
}

bool DayIcon::refresh(const AppCalendar& calendar, Instant now, bool force)
{
    const DateParts parts = calendar.parts(now);
    const auto same = [&](const DateParts& shown) {
        return shown.year == parts.year && shown.month == parts.month && shown.day == parts.day;
    };
    if (!force && m_shown && same(*m_shown))
        return false;
    // Refused even when forced, and before m_shown is set, so the last good date stays remembered.
    if (parts.month < 1 || parts.month > 12 || parts.day < 1)
        return false;
    m_shown = parts;
    m_setter(image(parts.month, parts.day, kWindowPixels));
    return true;
}

QImage DayIcon::image(int month, int day, int pixels)
{
    QImage img(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // All coordinates below are on a 1024-unit grid; at 512 pixels each unit is half a pixel.
    p.scale(pixels / 1024.0, pixels / 1024.0);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(100, 100, 824, 824), 185, 185);
    p.setBrush(kCream);
    p.drawRoundedRect(QRectF(190, 220, 644, 600), 28, 28);
    // The band keeps the page's rounded top corners and ends square.
    QPainterPath band;
    band.addRoundedRect(QRectF(190, 220, 644, 150), 28, 28);
    // Covers the lower corners, which curve from 342 to 370. Winding fill keeps the overlap of the
    // two shapes solid.
    band.addRect(QRectF(190, 330, 644, 40));
    band.setFillRule(Qt::WindingFill);
    p.fillPath(band.simplified(), kRed);
    p.setBrush(kCream);
    p.drawRoundedRect(QRectF(330, 176, 36, 96), 18, 18);
    p.drawRoundedRect(QRectF(658, 176, 36, 96), 18, 18);

    p.setPen(Qt::white);
    drawCentred(p, AppLocale::monthName(month, true).toUpper(), pixelFont(92, QFont::Bold), 512, 315);
    p.setPen(kNavy);
    // 512 is the middle of the page across (190 + 644 / 2), and 595 is halfway between the band's
    // end at 370 and the page's at 820.
    drawCentred(p, QString::number(day), pixelFont(380, QFont::DemiBold), 512, 595);
    return img;
}

QImage DayIcon::trayImage(int day, const QColor& ink, double scale)
{
    // A scale of 2 gives 38 by 34 pixels, still drawn in 19 by 17 points.
    QImage img(QSize(19, 17) * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    img.setDevicePixelRatio(scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The page, drawn from the top here: 1 point from the sides and the bottom, 2 from the top.
    const QRectF page(1, 2, 17, 14);
    p.setPen(QPen(ink, 1.3));
    p.setBrush(Qt::NoBrush);
    // Moved in by half the pen's 1.3 width, so the outline stays inside the page.
    p.drawRoundedRect(page.adjusted(0.65, 0.65, -0.65, -0.65), 3, 3);
    p.fillRect(QRectF(page.left(), page.top() + 1.9, page.width(), 1.3), ink);
    // The day centred in the part of the page below the bar, 0.3 points high.
    const QRectF below(page.left(), page.top() + 3.2, page.width(), page.height() - 3.2);
    p.setPen(ink);
    QFont font = UIType::systemFont(9.5, QFont::Bold);
    font.setPixelSize(10);
    p.setFont(font);
    p.drawText(below.translated(0, -0.3), Qt::AlignCenter, QString::number(day));
    return img;
}
