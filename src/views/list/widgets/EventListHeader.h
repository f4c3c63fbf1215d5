#pragma once

#include "core/Instant.h"

#include <QWidget>

class AppModel;

/// The header of one day of the list view: the day's label (blue on Saturdays, red on Sundays), "今日" on
/// today, on an opaque ground so that rows scrolling under a pinned header do not show through. A click
/// selects the day.
class EventListHeader : public QWidget {
    Q_OBJECT
public:
    EventListHeader(AppModel& model, Instant day, QWidget* parent = nullptr);

    Instant day() const { return m_day; }
    void setDay(Instant day);
    /// The label of the day ("MM/dd（E）").
    QString dayText() const;
    bool isToday() const;
    /// The primary colour's opacity over the ground: 0.06 on the selected day, else 0.
    double selectedShade() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    AppModel& m_model;
    Instant m_day;
};
