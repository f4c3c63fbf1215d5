#pragma once

#include <QWidget>

/// The thin separator between segment buttons: 1 × 18 points of the secondary colour at 30 %.
class SegmentDivider : public QWidget {
    Q_OBJECT
public:
    explicit SegmentDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
