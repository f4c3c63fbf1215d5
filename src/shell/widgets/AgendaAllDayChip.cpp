/*
 * Draws an all-day event as a rounded chip in the event's colour with its title on one line. The
 * size is measured from the title and cached, and painting compares the actual width with it to
 * choose between the full and the shortened title. Hover and selection change only the painting,
 * not the size.
 */
#include "shell/widgets/AgendaAllDayChip.h"

#include "kit/widgets/HoverTipLayer.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/EventText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr double kInsetX = 7;
constexpr double kInsetY = 2;
constexpr double kRadius = 4;

// Measuring and painting both take the font from here; if they differed, the cached width would no
// longer fit the title.
QFont chipFont()
{
    return UIType::systemFont(UIType::scaled(13), QFont::DemiBold);
}

} // namespace

AgendaAllDayChip::AgendaAllDayChip(AppModel& model, const EventInfo& event, Instant day, QWidget* parent)
    : AgendaItem(model, event, day, parent)
{
    setObjectName(QStringLiteral("agendaChip"));
}

QSize AgendaAllDayChip::sizeHint() const
{
    // The cache is keyed on the interface scale alone, so a new title by itself does not lead to a
    // new measurement here.
    if (UIType::scale() != m_sizeScale) {
        const QFontMetricsF fm(chipFont());
        // Rounding up matters: a title 50.2 wide plus two insets of 7 is 64.2 and becomes 65,
        // whereas 64 would be too narrow for it.
        m_size = QSize(static_cast<int>(std::ceil(fm.horizontalAdvance(displayTitle(m_event)) + 2 * kInsetX)),
                       static_cast<int>(std::ceil(fm.height() + 2 * kInsetY)));
        m_sizeScale = UIType::scale();
    }
    return m_size;
}

QSize AgendaAllDayChip::minimumSizeHint() const
{
    // Only the insets are required, so a layout may shrink the chip to a width of 14 and the title
    // is elided.
    return QSize(static_cast<int>(2 * kInsetX), sizeHint().height());
}

void AgendaAllDayChip::hoverChanged()
{
    // The 13, the weight and kInsetX repeat the values used for painting, so change them together.
    fullTextOnHover(this, m_event.title, m_hover, 13, QFont::DemiBold, kInsetX, eventColour());
}

void AgendaAllDayChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_model.isHidden(m_event))
        p.setOpacity(0.45);
    const QColor ground = eventColour();
    QPainterPath path;
    // The inset of 0.75 is half the 1.5 wide selection outline, which keeps the stroke inside the
    // widget.
    path.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), kRadius, kRadius);
    p.fillPath(path, Theme::withOpacity(ground, m_hover ? 0.85 : 1.0));
    if (m_model.isSelected(m_event)) {
        p.setPen(QPen(Theme::current().primary, 1.5));
        p.drawPath(path);
    }
    const Color text = readableText(m_model.color(m_event));
    p.setPen(QColor::fromRgbF(static_cast<float>(text.r),
                              static_cast<float>(text.g),
                              static_cast<float>(text.b),
                              static_cast<float>(text.a)));
    p.setFont(chipFont());
    const QRectF inner = QRectF(rect()).adjusted(kInsetX, 0, -kInsetX, 0);
    // A chip as wide as its title needs no eliding, which would measure the title once more.
    const QString title = displayTitle(m_event);
    // A shortened title is fitted to the inner width, without the insets, and measured with the
    // painter's font, which must therefore be set beforehand.
    p.drawText(inner,
               Qt::AlignLeft | Qt::AlignVCenter,
               width() >= sizeHint().width()
                   ? title
                   : QFontMetricsF(p.font()).elidedText(title, Qt::ElideRight, inner.width()));
}
