#pragma once

#include <QWidget>

/// The badge "追加先" at the trailing end of the row of the calendar or task list that receives new items.
class TargetMark : public QWidget {
    Q_OBJECT
public:
    explicit TargetMark(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
