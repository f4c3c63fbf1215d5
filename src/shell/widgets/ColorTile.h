#pragma once

#include <QAbstractButton>
#include <QColor>

/// One colour choice: a circle 32 points across in a 40-point square, ringed in the text colour when chosen.
class ColorTile : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSide = 40;
    static constexpr int kDiameter = 32;

    ColorTile(const QColor& color, bool selected, QWidget* parent = nullptr);

    const QColor& color() const { return m_color; }
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override { return {kSide, kSide}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    bool m_selected;
};
