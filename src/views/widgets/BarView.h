#pragma once

#include "views/WeekBar.h"

#include "core/Instant.h"

#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

class AppModel;

/// One laid-out bar of a week row: an all-day or multi-day event as a coloured rounded strip with its title,
/// a ghost of an event being created or moved, or a dated task. The caller places it; the bar reads the model
/// at every paint and forwards its clicks to the shared event gestures.
class BarView : public QWidget {
    Q_OBJECT
public:
    enum class Look { Event, NewGhost, Ghost, Task };

    BarView(AppModel& model, const WeekBar& bar, bool showTimes, QWidget* parent = nullptr);

    /// Makes the widget that shows a dated task inside its bar (the tasks' own chip); while none is set the bar
    /// draws the task itself.
    using TaskChipMaker = std::function<QWidget*(AppModel&, const TaskItem&, BarView& bar)>;
    static void setTaskChipMaker(TaskChipMaker maker);
    /// The day under a point in global coordinates, where the view lets a task be dragged to another day.
    using DayAt = std::function<std::optional<Instant>(QPointF global)>;
    void setDayAt(DayAt dayAt) { m_dayAt = std::move(dayAt); }
    const DayAt& dayAt() const { return m_dayAt; }

    const WeekBar& bar() const { return m_bar; }
    Look look() const;
    /// Ground colour: the calendar's; for the new-event ghost the target calendar's or the accent.
    QColor ground() const;
    /// Fill opacity of the ground.
    double fillOpacity() const;
    /// Opacity of the whole bar.
    double barOpacity() const;
    QColor textColor() const;
    QString title() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    AppModel& m_model;
    WeekBar m_bar;
    bool m_showTimes;
    std::optional<QPointF> m_pressAt;
    bool m_hover = false;
    DayAt m_dayAt;
    QWidget* m_chip = nullptr;
};
