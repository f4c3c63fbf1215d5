#pragma once

#include <QLayout>
#include <QList>

/// A layout that places its items left to right and wraps them onto new rows with the flow rules: an item
/// wider than the width gets a row of its own at the full width; rows are left- and top-aligned.
class FlowBox : public QLayout {
    Q_OBJECT
public:
    explicit FlowBox(double spacing = 4, QWidget* parent = nullptr);
    ~FlowBox() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    QList<QSizeF> sizes() const;

    double m_spacing;
    QList<QLayoutItem*> m_items;
};
