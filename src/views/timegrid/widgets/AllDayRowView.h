#pragma once

#include "core/Instant.h"
#include "views/timegrid/TimeGridGeometry.h"
#include "views/widgets/DayPress.h"

#include <QList>
#include <QPointF>
#include <QWidget>
#include <optional>

class BarView;
class QPushButton;
class TimeGridView;

/// The all-day row above the time grid: the "終日" label, one cell per day with the selected-day tint and the
/// day press, the bars of all-day and long events in at most three lanes (all while expanded), and the
/// "ほか%@件" / "閉じる" toggles.
class AllDayRowView : public QWidget {
    Q_OBJECT
public:
    explicit AllDayRowView(TimeGridView& grid, QWidget* parent = nullptr);

    /// Builds the bars and toggles anew from the grid's bars.
    void rebuild();
    /// Places the bars and toggles for the current column width.
    void relayout();
    const TimeGridGeometry::AllDayRow& row() const { return m_row; }
    const QList<BarView*>& barViews() const { return m_barViews; }
    const QList<QPushButton*>& toggles() const { return m_toggles; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::optional<int> columnAt(double x) const;

    TimeGridView& m_grid;
    TimeGridGeometry::AllDayRow m_row;
    QList<BarView*> m_barViews;
    QList<QPushButton*> m_toggles;
    DayPress m_press;
};
