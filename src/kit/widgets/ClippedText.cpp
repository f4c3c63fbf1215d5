/*
 * Measures and draws text line by line from the top of a rectangle. A single line is elided
 * directly; for more, QTextLayout only finds the breaks, and each piece is then drawn on its own
 * baseline. The caller's painter keeps the font set here.
 */
#include "kit/widgets/ClippedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

double ClippedText::lineHeight(const QFont& font)
{
    return QFontMetricsF(font).height();
}

double ClippedText::draw(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, int maxLines)
{
    const QFontMetricsF fm(font);
    const double lh = fm.height();
    if (rect.width() <= 0 || maxLines <= 0)
        return 0;
    painter.setFont(font);
    if (maxLines == 1) {
        const QString shown = fm.elidedText(text, Qt::ElideRight, rect.width());
        painter.drawText(QPointF(rect.left(), rect.top() + fm.ascent()), shown);
        return lh;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QPair<int, int>> lines;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(rect.width());
        lines.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    double y = rect.top();
    for (int i = 0; i < lines.size() && i < maxLines; ++i) {
        QString piece = text.mid(lines[i].first, lines[i].second);
        // The last allowed line is elided from all the remaining text, not just its own piece, so
        // the ellipsis appears: with maxLines 2 and four wrapped lines, i = 1 takes everything
        // from the second line on.
        if (i == maxLines - 1 && i < lines.size() - 1)
            piece = fm.elidedText(text.mid(lines[i].first), Qt::ElideRight, rect.width());
        painter.drawText(QPointF(rect.left(), y + fm.ascent()), piece.trimmed());
        y += lh;
    }
    return y - rect.top();
}
