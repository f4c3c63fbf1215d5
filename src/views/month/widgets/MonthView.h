#pragma once

#include "core/Instant.h"
#include "events/EventInfo.h"
#include "views/month/MonthScroller.h"

#include <QList>
#include <QPointF>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>

class AppModel;
class MonthDayPanel;
class EventDayDrag;
class MonthWeekRow;
class QVariantAnimation;
class DatedTaskFeed;

/// The month and quarter view of the calendar pane: a row of weekday names over a grid of week rows seven
/// days wide, with a margin row above and below that the scroll wheel and trackpad slide into view. The grid
/// scrolls by whole weeks through the model; between steps it follows the fingers by an offset that snaps
/// back to rest. One view serves one mode: the pane makes a new one when the mode changes.
///
/// Rows are rebuilt on the next turn of the event loop after the model publishes new events or a new period;
/// a change of selection or dimming only repaints.
class MonthView : public QWidget {
    Q_OBJECT
public:
    explicit MonthView(AppModel& model, QWidget* parent = nullptr);
    ~MonthView() override;

    AppModel& model() const { return m_model; }
    bool quarter() const { return m_quarter; }

    // The geometry of the moment, shared by the rows and the expanded day.
    int weeks() const;
    double rowH() const;
    double colW() const;
    double headerH() const;
    double laneH() const;
    int fit() const;
    /// The scroll offset of the grid (0 at rest).
    double offset() const;

    /// The grid area below the weekday row; rows and the expanded day are its children.
    QWidget* gridArea() const { return m_gridArea; }
    /// The day under a point of the grid area (the margin rows included), or none.
    std::optional<Instant> dayAt(QPointF gridPoint) const;
    std::optional<Instant> dayAtGlobal(QPointF global) const;

    const QList<MonthWeekRow*>& rows() const { return m_rows; }
    MonthScroller& scroller() { return *m_scroller; }
    QVariantAnimation* restAnimation() const { return m_rest; }
    EventDayDrag& eventDrag() const { return *m_drag; }

    std::optional<Instant> expandedDay() const { return m_expandedDay; }
    /// Opens the expanded day on the day (its start), or closes it.
    void setExpandedDay(std::optional<Instant> day);
    MonthDayPanel* panel() const { return m_panel; }

    /// A day range dragged out over the cells, in either direction: the model shows it as a new event's ghost.
    void dragDays(Instant pressed, Instant current);
    /// The end of a day-range drag: over two days or more the editor opens on an all-day event across them.
    void finishDragDays();

    /// Runs a pending rebuild now (tests and the capture call it instead of waiting for the event loop).
    void rebuildNow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class SnapTimer;

    void scheduleRebuild();
    void refreshLook();
    void placeRows();
    /// Builds the expanded day's panel anew (or removes it).
    void placePanel();
    /// Moves the panel with its cell.
    void movePanel();
    void checkRangeStart();
    void animateToRest(double seconds);
    void startScroller();
    void stopScroller();
    bool takesWheel(QWidget* receiver, QPointF global) const;

    AppModel& m_model;
    bool m_quarter = false;
    QWidget* m_gridArea = nullptr;
    QList<MonthWeekRow*> m_rows;
    std::unique_ptr<SnapTimer> m_snapTimer;
    std::unique_ptr<MonthScroller> m_scroller;
    QVariantAnimation* m_rest = nullptr;
    EventDayDrag* m_drag = nullptr;
    std::optional<Instant> m_expandedDay;
    MonthDayPanel* m_panel = nullptr;
    /// The row and column of the panel's cell.
    std::pair<int, int> m_panelCell;
    Instant m_rangeStart;
    bool m_rebuildPending = false;
    bool m_filtering = false;
    DatedTaskFeed* m_taskFeed = nullptr;
};
