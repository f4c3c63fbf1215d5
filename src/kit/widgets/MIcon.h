#pragma once

#include <QFont>
#include <QWidget>
#include <optional>

class QPainter;

/// One icon of the icon font by its name, in a square of `size` points, in the widget's foreground colour.
/// Without the font it is a bullet of the same footprint, so layouts never depend on the font.
class MIcon : public QWidget {
    Q_OBJECT
public:
    explicit MIcon(
        const QString& name, double size = 18, bool fill = false, double weight = 400, QWidget* parent = nullptr);

    QString name() const { return m_name; }
    double iconSize() const { return m_size; }
    bool isFilled() const { return m_fill; }
    QSize sizeHint() const override;

    /// Draws an icon centred in `rect`: the glyph in `iconFont`, or "•" in the system font at `size` when
    /// there is no icon font.
    static void
    draw(QPainter& painter, const QRectF& rect, const QString& name, double size, const std::optional<QFont>& iconFont);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    double m_size;
    bool m_fill;
    double m_weight;
};
