#pragma once

#include "core/Instant.h"
#include "views/WeekBar.h"
#include "views/timegrid/DayLayout.h"
#include "views/timegrid/TimeGridFrame.h"

#include <QList>
#include <QWidget>
#include <optional>

class AppModel;
class AllDayRowView;
class DatedTaskFeed;
class QScrollArea;
class TimeGridCanvas;
class TimeGridHeader;

/// The day and week view of the calendar pane: one column per visible day under a header row and an all-day
/// row, and a vertically scrolling grid of 24 hour rows with the timed events as blocks and the current time as
/// a red line. Geometry comes from TimeGridGeometry; this widget measures, places and paints.
///
/// It rebuilds its blocks and bars on the next turn of the event loop after the model publishes new events or
/// a new period (never inside a mouse handler of a block), and only repaints when the selection or the dimming
/// changes.
class TimeGridView : public QWidget {
    Q_OBJECT
public:
    explicit TimeGridView(AppModel& model, QWidget* parent = nullptr);

    AppModel& model() const { return m_model; }

    /// The geometry of the moment, handed to the header, the all-day row and the grid at every layout.
    TimeGridFrame frame() const;
    QList<Instant> days() const;
    /// Known second time zone, or none.
    std::optional<QString> secondZone() const;
    double gutter() const;
    double colW() const;
    double hourHeight() const;
    double gridHeight() const;
    /// The column of today in week mode (for the tint), or none.
    std::optional<int> todayTintColumn() const;
    /// The column of today in either mode (for the current-time line), or none.
    std::optional<int> todayColumn() const;
    /// The selected-day tint of a day: the primary colour at 5 %, or transparent.
    QColor dayTint(Instant day) const;
    /// The wall-clock time in the second zone at `hour` of the first visible day: "%d:%02d"; "" without a
    /// visible day or zone.
    QString zoneHour(int hour) const;

    bool allDayExpanded() const { return m_allDayExpanded; }
    void setAllDayExpanded(bool expanded);

    /// The slots placed in column `i` at the last rebuild.
    const QList<QList<DayLayout::Slot>>& slots() const { return m_slots; }
    /// The bars of the all-day row at the last rebuild.
    const QList<WeekBar>& bars() const { return m_bars; }

    TimeGridHeader* header() const { return m_header; }
    AllDayRowView* allDayRow() const { return m_allDay; }
    TimeGridCanvas* canvas() const { return m_canvas; }
    QScrollArea* scrollArea() const { return m_scroll; }

    /// Shows a range as if dragged out on empty grid, from "column,from minute,to minute" (the automation
    /// preset, taken as given); any other text changes nothing. It makes no event by itself.
    void showPresetRange(const QString& value);

    /// Runs a pending rebuild now (tests and the capture call it instead of waiting for the event loop).
    void rebuildNow();

Q_SIGNALS:
    /// The user asked to see this day in day mode (a click on its header in week mode).
    void showDayRequested(Instant day);
    /// The user asked for a new event: all-day on the day, or timed from `at` (a double click).
    void newEventRequested(Instant at, bool allDay);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void scheduleRebuild();
    /// Restyles for a new selection, dimming or tint: the blocks are placed once more, nothing is rebuilt.
    void refreshLook();
    void relayout();
    /// Hands the frame of the moment to the header and the all-day row, and to the grid with its blocks.
    void layOut(const TimeGridFrame& frame);
    void scrollToDayStart();

    AppModel& m_model;
    TimeGridHeader* m_header = nullptr;
    AllDayRowView* m_allDay = nullptr;
    DatedTaskFeed* m_taskFeed = nullptr;
    QScrollArea* m_scroll = nullptr;
    TimeGridCanvas* m_canvas = nullptr;
    bool m_allDayExpanded = false;
    bool m_rebuildPending = false;
    bool m_scrolled = false;
    bool m_wantsScroll = false;
    std::optional<int> m_visibleHours;
    /// The day-start hour of the last scroll to it.
    std::optional<int> m_scrolledHour;
    QList<QList<DayLayout::Slot>> m_slots;
    QList<WeekBar> m_bars;
};
