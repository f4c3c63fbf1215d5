#pragma once

#include <QRectF>
#include <QWidget>

class QHBoxLayout;

/// A row of segment buttons on a capsule of the secondary colour at 14 %, clipped to the capsule. It can draw
/// the pill (the secondary colour at 32 %, inset 2 points) behind one of its widgets.
class SegmentCapsule : public QWidget {
    Q_OBJECT
public:
    explicit SegmentCapsule(QWidget* parent = nullptr);

    void addWidget(QWidget* widget);
    /// The widget the pill sits behind, or null for none.
    void setPillBehind(QWidget* widget);
    QWidget* pillBehind() const { return m_pill; }
    /// Where the pill is drawn: inside the widget it sits behind, or nowhere (an invalid rectangle).
    virtual QRectF pillRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QHBoxLayout* m_layout;
    QWidget* m_pill = nullptr;
};
