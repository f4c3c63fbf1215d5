/*
 * Draws the update window's buttons by hand in the colours of its palette. The kind chosen at
 * construction decides the font weight, side padding, fill and ink; sizeHint() and paintEvent()
 * share padding(), so the text fits the box that was measured for it.
 */
#include "updates/widgets/UpdateButton.h"

#include "kit/widgets/UIType.h"

#include <QPainter>
#include <QPainterPath>

UpdateButton::UpdateButton(const QString& text, Kind kind, const UpdatePalette& palette, QWidget* parent)
    : QAbstractButton(parent), m_kind(kind), m_palette(palette)
{
    setText(text);
    setFont(UIType::systemFont(13, kind == Kind::Main ? QFont::DemiBold : QFont::Normal));
    setCursor(Qt::PointingHandCursor);
    // Return and Escape reach the buttons through the window; the buttons take no focus and draw no ring.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(text);
}

QMargins UpdateButton::padding() const
{
    const int side = m_kind == Kind::Text ? 4 : 14;
    return {side, 6, side, 6};
}

QSize UpdateButton::sizeHint() const
{
    const QFontMetrics fm(font());
    const QMargins p = padding();
    // A label 60 pixels wide asks for 88 as Main or Sub, and for 68 as Text.
    return {fm.horizontalAdvance(text()) + p.left() + p.right(), fm.height() + p.top() + p.bottom()};
}

void UpdateButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before any drawing, so fill and label fade together while the button is pressed.
    if (isDown())
        painter.setOpacity(0.8);
    const QRectF box = QRectF(rect());
    if (m_kind != Kind::Text) {
        QPainterPath path;
        path.addRoundedRect(box, 6, 6);
        painter.fillPath(path, m_kind == Kind::Main ? m_palette.accent : m_palette.hover);
    }
    painter.setPen(m_kind == Kind::Main ? m_palette.accentInk : m_kind == Kind::Sub ? m_palette.ink : m_palette.sub);
    painter.setFont(font());
    painter.drawText(rect().marginsRemoved(padding()), Qt::AlignCenter | Qt::TextSingleLine, text());
}
