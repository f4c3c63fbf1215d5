#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

/// One published tip: the full text of a label and how the label draws it.
struct HoverTipData {
    QString text;
    /// Font size of the label's text, already multiplied by the text-size factor.
    double fontSize = 13;
    QFont::Weight weight = QFont::Normal;
    /// From the label's edges to where its text may start and end.
    double inset = 0;
    std::optional<QColor> fill;
};

/// The overlay of a window's content that draws the full text of a cut-off label over it while the pointer
/// rests on the label. It covers its parent exactly, never takes pointer input and draws nothing while the
/// published text fits its label. Labels publish through fullTextOnHover().
class HoverTipLayer : public QWidget {
    Q_OBJECT
public:
    /// Puts a layer over `content`; it follows the content's size.
    explicit HoverTipLayer(QWidget* content);

    /// Publishes (or, with none, withdraws) the tip of `label` to the layer of its window; without a layer
    /// nothing happens. Of several published tips the latest is drawn.
    static void publish(QWidget* label, const std::optional<HoverTipData>& tip);
    /// The layer that serves `widget`: the first one found on the way up its parents.
    static HoverTipLayer* layerFor(QWidget* widget);

    /// The label whose tip is current, and where its bubble goes (none when its text fits).
    QWidget* currentLabel() const;
    std::optional<QRectF> bubbleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> label;
        HoverTipData tip;
    };
    const Entry* current() const;
    QRectF labelRect(QWidget* label) const;

    QList<Entry> m_entries;
};

/// Publishes the full text of `label` while `show` is set (the caller passes whether the pointer is over it).
/// `fontSize` is multiplied by the text-size factor here.
void fullTextOnHover(QWidget* label,
                     const QString& text,
                     bool show,
                     double fontSize = 13,
                     QFont::Weight weight = QFont::Normal,
                     double inset = 0,
                     std::optional<QColor> fill = std::nullopt);
