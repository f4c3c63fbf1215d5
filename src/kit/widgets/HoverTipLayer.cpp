/*
 * Keeps a list of published tips and paints the bubble of the latest one whose label is visible.
 * fullTextOnHover() turns a hover state into publish(), which finds the nearest layer, replaces
 * the label's entry and asks for a repaint. paintEvent() then takes the entry from current() and
 * the place from bubbleRect(), which measures the text and leaves the fitting rule to
 * HoverTipGeometry. An event filter on the parent keeps the layer's size and stacking right.
 */
#include "kit/widgets/HoverTipLayer.h"

#include "core/Color.h"
#include "kit/HoverTipGeometry.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "views/EventText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

QFont tipFont(const HoverTipData& tip, bool forMeasure)
{
    // The label is measured in its own weight; the bubble keeps only semibold and draws the rest regular.
    const QFont::Weight w = forMeasure ? tip.weight : (tip.weight == QFont::DemiBold ? QFont::DemiBold : QFont::Normal);
    return UIType::systemFont(tip.fontSize, w);
}

QColor textOn(const QColor& fill)
{
    const QColor rgb = fill.toRgb();
    const Color c = readableText(Color::rgb(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()));
    return QColor::fromRgbF(
        static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a));
}

} // namespace

HoverTipLayer::HoverTipLayer(QWidget* content) : QWidget(content)
{
    // Without this the layer, lying over the whole content, would take the clicks and hover meant
    // for the widgets below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(content->rect());
    content->installEventFilter(this);
    raise();
}

HoverTipLayer* HoverTipLayer::layerFor(QWidget* widget)
{
    // Starts at the widget itself and looks only at direct children on each level, so the layer of
    // the closest ancestor wins.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* layer = w->findChild<HoverTipLayer*>(QString(), Qt::FindDirectChildrenOnly))
            return layer;
    return nullptr;
}

void HoverTipLayer::publish(QWidget* label, const std::optional<HoverTipData>& tip)
{
    HoverTipLayer* layer = layerFor(label);
    if (!layer)
        return;
    // Removing the old entry first keeps one entry per label and moves a republished label to the
    // end, where current() looks first. Entries whose label has been destroyed go at the same
    // time.
    layer->m_entries.removeIf([label](const Entry& e) { return e.label == label || e.label.isNull(); });
    if (tip)
        layer->m_entries.append(Entry{label, *tip});
    layer->raise();
    layer->update();
}

// Hidden labels are skipped but stay in the list: with A and then B published and B hidden, A is
// current. The result points into m_entries, so it must not be kept across a publish().
const HoverTipLayer::Entry* HoverTipLayer::current() const
{
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it)
        if (!it->label.isNull() && it->label->isVisible())
            return &*it;
    return nullptr;
}

QWidget* HoverTipLayer::currentLabel() const
{
    const Entry* e = current();
    return e ? e->label.data() : nullptr;
}

QRectF HoverTipLayer::labelRect(QWidget* label) const
{
    // Both corners are mapped to the window because the label may be nested at any depth; their
    // difference is the label's position in the layer.
    const QPoint topLeft = label->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    return QRectF(topLeft, label->size());
}

std::optional<QRectF> HoverTipLayer::bubbleRect() const
{
    const Entry* e = current();
    if (!e)
        return std::nullopt;
    // Whether the text is cut off depends on the label's own weight, so that one is measured, even
    // if the bubble draws another.
    const double textWidth = QFontMetricsF(tipFont(e->tip, true)).horizontalAdvance(e->tip.text);
    return HoverTipGeometry::bubble(labelRect(e->label), textWidth, e->tip.fontSize, e->tip.inset, width());
}

void HoverTipLayer::paintEvent(QPaintEvent*)
{
    const Entry* e = current();
    const std::optional<QRectF> box = bubbleRect();
    if (!e || !box)
        return;
    const Theme& theme = Theme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(*box, 4, 4);
    // A soft shadow: black at 0.35 spread over a few rings, one point down.
    for (int i = 4; i >= 1; --i) {
        // The rings overlap, so the shadow darkens towards the box: the outermost (i = 4) has an
        // opacity of about 0.02, the innermost about 0.09.
        QPainterPath ring;
        ring.addRoundedRect(box->translated(0, 1).adjusted(-i, -i, i, i), 4 + i, 4 + i);
        p.fillPath(ring, QColor::fromRgbF(0, 0, 0, static_cast<float>(0.35 / 4 / i)));
    }
    // An opaque base is needed under the tint, which may be as faint as 0.1 and would let the
    // label's own text show through.
    p.fillPath(shape, theme.windowBackground);
    p.fillPath(shape, e->tip.fill ? *e->tip.fill : Theme::withOpacity(theme.primary, 0.1));
    p.setPen(e->tip.fill ? textOn(*e->tip.fill) : theme.primary);
    p.setFont(tipFont(e->tip, false));
    const double margin = HoverTipGeometry::margin(e->tip.inset);
    p.drawText(
        box->adjusted(margin, 0, -margin, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, e->tip.text);
}

bool HoverTipLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

void fullTextOnHover(QWidget* label,
                     const QString& text,
                     bool show,
                     double fontSize,
                     QFont::Weight weight,
                     double inset,
                     std::optional<QColor> fill)
{
    if (!show) {
        HoverTipLayer::publish(label, std::nullopt);
        return;
    }
    HoverTipLayer::publish(label, HoverTipData{text, fontSize * UIType::scale(), weight, inset, fill});
}
