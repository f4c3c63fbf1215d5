#pragma once

#include <QWidget>
#include <functional>
#include <optional>

/// The sidebar's resize divider: a 1-point separator line whose 9-point hit area (4 points either side, not
/// widening the layout) drags the bound width within a range. The width is written on every move.
class ResizeDivider : public QWidget {
    Q_OBJECT
public:
    /// `width` reads the bound width, `setWidth` writes it.
    ResizeDivider(std::function<double()> width,
                  std::function<void(double)> setWidth,
                  double lower,
                  double upper,
                  QWidget* parent = nullptr);

    /// The width a drag by `dx` from `start` gives: start + dx within the range.
    double clamp(double start, double dx) const;
    /// The invisible grip over the line that takes the pointer.
    QWidget* grip() const { return m_grip; }
    /// Keeps the grip centred on the line; the parent calls it after layout.
    void placeGrip();

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<double()> m_width;
    std::function<void(double)> m_setWidth;
    double m_lower;
    double m_upper;
    QWidget* m_grip = nullptr;
    std::optional<double> m_startWidth;
    std::optional<double> m_pressX;
};
