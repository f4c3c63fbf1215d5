/*
 * Paints one text in the middle of the widget, wrapped at words; the expanding size policy lets a
 * layout give it the spare room.
 */
#include "kit/widgets/CenterNote.h"

#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"

#include <QPainter>

CenterNote::CenterNote(const QString& text, QWidget* parent) : QWidget(parent), m_text(text)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CenterNote::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(Theme::current().secondary);
    p.setFont(UIType::body());
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_text);
}
