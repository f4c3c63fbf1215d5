/*
 * Paints a flat button from three states: selected, pressed and hovered. The enter and leave
 * handlers track the hover, QAbstractButton tracks the press, and shadeOpacity() reduces them to
 * one opacity for paintEvent(). The content is either the icon, if a name is set, or the text.
 */
#include "kit/widgets/SegmentButton.h"

#include "kit/widgets/MIcon.h"
#include "kit/widgets/MaterialSymbols.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"

#include <QPainter>

SegmentButton::SegmentButton(const QString& text, const QSize& size, QWidget* parent)
    : QAbstractButton(parent), m_size(size), m_font(UIType::body())
{
    setText(text);
    setFixedSize(size);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
}

// Starts as a text segment with empty text; the non-empty icon name is what makes paintEvent()
// draw the icon.
SegmentButton* SegmentButton::icon(const QString& name, double iconSize, const QSize& size, QWidget* parent)
{
    auto* b = new SegmentButton(QString(), size, parent);
    b->m_iconName = name;
    b->m_iconSize = iconSize;
    return b;
}

void SegmentButton::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void SegmentButton::setLabelFont(const QFont& font)
{
    m_font = font;
    update();
}

double SegmentButton::shadeOpacity() const
{
    // Selection is tested first, so a selected segment stays unshaded even while hovered or
    // pressed.
    if (m_selected)
        return 0;
    if (isDown())
        return 0.22;
    if (m_hover)
        return 0.12;
    return 0;
}

void SegmentButton::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Theme::withOpacity(theme.secondary, shadeOpacity()));
    if (isDown()) {
        // Moving the origin to the centre and back makes the content shrink around the middle. The
        // shade is filled before this, so it keeps the full size.
        const QPointF c = QRectF(rect()).center();
        p.translate(c);
        p.scale(0.96, 0.96);
        p.translate(-c);
    }
    p.setPen(theme.primary);
    if (!m_iconName.isEmpty()) {
        const QRectF r((width() - m_iconSize) / 2, (height() - m_iconSize) / 2, m_iconSize, m_iconSize);
        MIcon::draw(p, r, m_iconName, m_iconSize, MaterialSymbols::font(m_iconSize, false));
        return;
    }
    p.setFont(m_font);
    p.drawText(rect(), Qt::AlignCenter, text());
}

void SegmentButton::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SegmentButton::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}
