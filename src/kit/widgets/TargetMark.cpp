/*
 * Draws a short label on a tinted ground, with font, padding and size tied together: sizeHint()
 * measures the same text and font that paintEvent() draws, and the constructor fixes the widget at
 * that size.
 */
#include "kit/widgets/TargetMark.h"

#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

TargetMark::TargetMark(QWidget* parent) : QWidget(parent)
{
    setToolTip(L(QStringLiteral("1行入力・タスクの追加はここに入ります")));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

QString TargetMark::text() const
{
    return L(QStringLiteral("追加先"));
}

QSize TargetMark::sizeHint() const
{
    const QFontMetricsF fm(UIType::eventTitle());
    // The added 10 and 2 are twice the insets of 5 and 1 in paintEvent(); rounding up keeps
    // fractional widths from clipping.
    return QSize(static_cast<int>(std::ceil(fm.horizontalAdvance(text()) + 10)),
                 static_cast<int>(std::ceil(fm.height() + 2)));
}

void TargetMark::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    p.fillRect(rect(), Theme::withOpacity(theme.accent, 0.12));
    p.setPen(theme.accent);
    p.setFont(UIType::eventTitle());
    p.drawText(rect().adjusted(5, 1, -5, -1), Qt::AlignCenter, text());
}
