#pragma once

#include <QAbstractButton>
#include <QFont>

/// A flat segment of the grouped buttons of the pane's header (and of the sidebar and the mini window): a
/// plain rectangle shaded with the secondary colour while hovered (12 %) or pressed (22 %), the label shrunk to
/// 0.96 while pressed. A selected segment draws no shade: its group shows the pill instead. The enclosing
/// capsule does the rounding.
class SegmentButton : public QAbstractButton {
    Q_OBJECT
public:
    /// A text segment, or an icon segment when `icon` names an icon of the icon font.
    SegmentButton(const QString& text, const QSize& size, QWidget* parent = nullptr);
    static SegmentButton* icon(const QString& name, double iconSize, const QSize& size, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    /// Shade opacity of the moment: 0 selected, 0.22 pressed, 0.12 hovered, else 0.
    double shadeOpacity() const;
    void setLabelFont(const QFont& font);

    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QSize m_size;
    bool m_selected = false;
    bool m_hover = false;
    QString m_iconName;
    double m_iconSize = 0;
    QFont m_font;
};
