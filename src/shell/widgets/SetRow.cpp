/*
 * Draws a set's name and key by hand on a bare button base, so clicks and the text come from
 * QAbstractButton and the looks from paintEvent. The selected state and the shortcut are fixed at
 * construction; the hover flag is the one thing that changes later, and a change of it asks for a
 * repaint. Measuring and painting use the same margins and the same font function, so the height
 * asked for fits the text drawn.
 */
#include "shell/widgets/SetRow.h"

#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSide = 10;
constexpr int kVertical = 7;

QFont nameFont(bool selected)
{
    QFont f = UIType::body();
    if (selected)
        f.setWeight(QFont::DemiBold);
    return f;
}

} // namespace

SetRow::SetRow(const QString& name, const std::optional<QString>& shortcut, bool selected, QWidget* parent)
    : QAbstractButton(parent), m_shortcut(shortcut), m_selected(selected)
{
    setText(name);
    setObjectName(QStringLiteral("set:") + name);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SetRow::sizeHint() const
{
    const QFontMetrics fm(nameFont(m_selected));
    return {fm.horizontalAdvance(text()) + 2 * kSide, fm.height() + 2 * kVertical};
}

void SetRow::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SetRow::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SetRow::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_selected || m_hover) {
        // Selection wins over hover: a selected row under the pointer keeps the full accent fill
        // and gets no tint.
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 5, 5);
        p.fillPath(path, m_selected ? theme.accent : Theme::withOpacity(theme.accent, 0.06));
    }
    QRect inner = rect().adjusted(kSide, kVertical, -kSide, -kVertical);
    if (m_shortcut) {
        p.setFont(UIType::note());
        p.setPen(m_selected ? Theme::withOpacity(Qt::white, 0.75) : theme.secondary);
        const int w = QFontMetrics(UIType::note()).horizontalAdvance(*m_shortcut);
        p.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, *m_shortcut);
        // The name gives up the shortcut's width and a gap of 4. A row 200 wide has 180 inside the
        // margins; a shortcut 30 wide leaves 146 for the name.
        inner.setRight(inner.right() - w - 4);
    }
    const QFont font = nameFont(m_selected);
    p.setFont(font);
    p.setPen(m_selected ? QColor(Qt::white) : theme.primary);
    p.drawText(
        inner, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font).elidedText(text(), Qt::ElideRight, inner.width()));
}
