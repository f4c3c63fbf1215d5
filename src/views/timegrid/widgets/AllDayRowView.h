#pragma once

#include "core/Instant.h"
#include "views/WeekBar.h"
#include "views/timegrid/TimeGridFrame.h"
#include "views/timegrid/TimeGridGeometry.h"
#include "views/widgets/DayPress.h"

#include <QList>
#include <QPointF>
#include <QWidget>
#include <optional>

class AppModel;
class BarView;
class EventDayDrag;
class QPushButton;

/// The all-day row above the time grid: the "終日" label, one cell per day with the selected-day tint and the
/// day press, the bars of all-day and long events in at most three lanes (all while expanded), which drag to
/// other days, and the "ほか%@件" / "閉じる" toggles.
class AllDayRowView : public QWidget {
    Q_OBJECT
public:
    explicit AllDayRowView(AppModel& model, QWidget* parent = nullptr);

    /// Builds the bars and toggles anew in the frame: every lane while `expanded`, else at most three.
    void rebuild(const QList<WeekBar>& bars, bool expanded, const TimeGridFrame& frame);
    /// Places the bars and toggles in the frame.
    void relayout(const TimeGridFrame& frame);
    const TimeGridGeometry::AllDayRow& row() const { return m_row; }
    const QList<BarView*>& barViews() const { return m_barViews; }
    const QList<QPushButton*>& toggles() const { return m_toggles; }
    /// Drags the bars to other days.
    EventDayDrag& eventDrag() const { return *m_drag; }
    /// The day of the column under a point in global coordinates (the height does not matter), or none.
    std::optional<Instant> dayAtGlobal(QPointF global) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

Q_SIGNALS:
    /// A double click on a day asks for a new all-day event on it.
    void newEventRequested(Instant day, bool allDay);
    /// "ほか%@件" or "閉じる" was clicked.
    void expandToggled();

private:
    AppModel& m_model;
    TimeGridFrame m_frame;
    TimeGridGeometry::AllDayRow m_row;
    QList<BarView*> m_barViews;
    QList<QPushButton*> m_toggles;
    DayPress m_press;
    EventDayDrag* m_drag = nullptr;
};
